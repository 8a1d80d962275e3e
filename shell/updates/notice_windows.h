#pragma once
// The shell's caption-less notices in large type (WINVERIFICANDOACT, WINDESCARGA, the
// backup reminder and the online-backup notice): each closes on its timer's first tick
// or on a click, and the caller waits.
#include <string>

namespace sh {

// Shows `text` ("|" starts a line) for `seconds`, in the notices' large face.
void showLargeNotice(const std::string& text, int seconds);

void WINVERIFICANDOACT();
// Mode 2 "Archivo hallado... descargando"; any other mode the first text.
std::string downloadNoticeText(int mode);
void WINDESCARGA(int mode);

}  // namespace sh
