#pragma once
// The patient lists of the menu: the window and the run that writes "Pacientes.txt".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "factura/admin/code_window.h"

namespace factura::admin {

// One run: `code` the selection (patient_list.h), `coverage` 0 for all.
void LISTAPACIENTES(std::uint8_t code, short coverage);
// The window's "Imprimir" with the option chosen (1, 2, 3, 4 or 7): asks what the option
// needs and runs the list; the option it settled on (5, 6, 8, 9 ...), or 0 when stopped.
int printPatients(int option, short coverage);

inline constexpr const char* kPatientsFile = "Pacientes.txt";
inline constexpr const char* kGeneratedFile =
    "SE HA GENERADO UN ARCHIVO DE NOMBRE: Pacientes.txt para ser exportado a EXCEL en la siguiente dirección: ";

// The end of a run: "Pacientes.txt" written in `folder` from `lines` (the old one replaced
// when the clerk agrees), then where it lies and the steps that open it in a spreadsheet.
void offerPatientsFile(const std::filesystem::path& folder, const std::vector<std::string>& lines, long patients);
// Those steps, for the folder `where`.
std::string spreadsheetSteps(const std::string& where);

// The window: the coverage looked up in the coverages, the option and "Imprimir".
CodeWindowDecl patientListWindow();
void WINREPPACIENTES();

}  // namespace factura::admin
