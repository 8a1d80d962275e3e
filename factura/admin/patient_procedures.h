#pragma once
// The patient lists of the menu: the window and the run that writes "Pacientes.txt".
#include <cstdint>

namespace factura::admin {

// One run: `code` the selection (patient_list.h), `coverage` 0 for all.
void LISTAPACIENTES(std::uint8_t code, short coverage);
// The window's "Imprimir" with the option chosen (1, 2, 3, 4 or 7): asks what the option
// needs and runs the list; the option it settled on (5, 6, 8, 9 ...), or 0 when stopped.
int printPatients(int option, short coverage);

void WINREPPACIENTES();

}  // namespace factura::admin
