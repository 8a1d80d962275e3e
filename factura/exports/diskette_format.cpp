/*
 * Asks for a diskette in the chosen drive, confirms, then runs the format program and reports any
 * non-zero exit; with the default noFormatProgram the run returns -1, so a yes is always followed
 * by the error message.
 */
#include "factura/exports/diskette_format.h"

#include <string>

#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"

namespace factura::exports {

int noFormatProgram(char) { return -1; }

void formatDiskette(int option, const FormatProgram& format) {
    // Any option other than 2 means drive A.
    const char drive = option == 2 ? 'B' : 'A';
    const std::string letter(1, drive);
    rt::message("Introduzca un disquete en la Unidad: " + letter);
    rt::beep();
    const int answer =
        rt::relabelledMessage(",&Si,,,,,,", "A continuación se dará formato a la Unidad " + letter + "|DESEA CONTINUAR",
                              "ATENCIÓN !!", rt::Icon::None, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    if (answer != rt::ButtonYes) return;
    if (format(drive) != 0) rt::message("Error al Formatear el Disquete...");
}

}  // namespace factura::exports
