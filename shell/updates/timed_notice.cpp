/*
 * A frameless modal dialog that shows each given line as a centred, wrapped label in a large face.
 * It accepts itself after the given number of seconds, or on a left, right or double click.
 */
#include "shell/updates/timed_notice.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace sh {

TimedNotice::TimedNotice(const QStringList& lines, int seconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    QFont large("Arial Black", 14);
    for (const auto& text : lines) {
        auto* label = new QLabel(text, this);
        label->setFont(large);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QDialog::accept);
    // Seconds become milliseconds; for example, 2 gives 2000.
    timer_.start(seconds * 1000);
}

void TimedNotice::mousePressEvent(QMouseEvent* event) {
    // Other buttons, such as the middle one, leave the notice open.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) accept();
}

void TimedNotice::mouseDoubleClickEvent(QMouseEvent*) { accept(); }

// Blocks the caller until the timer or a click closes the notice.
void showTimedNotice(const QStringList& lines, int seconds) {
    TimedNotice notice(lines, seconds);
    notice.exec();
}

void WINVERIFICANDOACT() { showTimedNotice({QStringLiteral("VERIFICANDO ACTUALIZACIONES ....")}, 2); }

QString downloadNoticeText(int mode) {
    return mode == 2 ? QStringLiteral("Archivo hallado... descargando")
                     : QStringLiteral("Verificando existencia archivo solicitado");
}

void WINDESCARGA(int mode) { showTimedNotice({downloadNoticeText(mode)}, 2); }

}  // namespace sh
