#pragma once
// The diskette format window's work, apart from its widgets: the drive chosen, the two
// questions, the format program's run and its outcome. This system has no format program:
// the run always fails, and the window says so with its own message.
#include <functional>

namespace factura::exports {

// Formats the diskette in `drive` ('A' or 'B'); the program's exit code, 0 when formatted.
using FormatProgram = std::function<int(char drive)>;
// What runs where no format program exists: it fails.
int noFormatProgram(char drive);

// "Continuar" with the drive option (1 "A", 2 "B"): insert the diskette, confirm, format.
void formatDiskette(int option, const FormatProgram& format = noFormatProgram);

}  // namespace factura::exports
