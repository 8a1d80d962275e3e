/*
 * Shows short notices in a large face through rt::NoticeWindow, which blocks the caller until it
 * closes.
 */
#include "shell/updates/notice_windows.h"

#include <QFont>

#include "runtime/window/notice_window.h"

namespace sh {

void showLargeNotice(const std::string& text, int seconds) {
    rt::NoticeWindow notice(text, seconds * 100);
    notice.setFont(QFont(QStringLiteral("Arial Black"), 14));
    notice.exec();
}

// Shown for 2 seconds.
void WINVERIFICANDOACT() { showLargeNotice("VERIFICANDO ACTUALIZACIONES ....", 2); }

std::string downloadNoticeText(int mode) {
    return mode == 2 ? "Archivo hallado... descargando" : "Verificando existencia archivo solicitado";
}

void WINDESCARGA(int mode) { showLargeNotice(downloadNoticeText(mode), 2); }

}  // namespace sh
