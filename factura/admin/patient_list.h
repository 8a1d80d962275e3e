#pragma once
// The patient list of the current centre by state, optionally for one coverage: the lines
// of "Pacientes.txt", the semicolon-separated file the clerks open in a spreadsheet, and
// the writing of that file in the data folder's "REPORTES".
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace factura::admin {

inline constexpr const char* kPatientsHeading =
    "NRO. AFILIADO;CUIT;NOMBRE;DIRECCIÓN;SEXO;EDAD;TIPODNI/DNI;TIPO PACIENTE;TIPO DIALISIS;COBERTURA;ESTADO";
inline constexpr const char* kNoPatients = "NO se hallaron registros del Periodo/Cobertura especificados ...";

// Whether a patient (a Pacientes record of the current centre) is listed under selection
// code `code` (1 active, 2 discharged, 3 authorised, 4 all, 5 authorised active marked,
// 6 authorised discharged, 8 chronic active marked, 9 active marked) and `coverage` (0: all).
bool listedPatient(int code, short coverage, const rt::Record& patient);

// The file's line for a patient; `coverageName` is the coverage's name.
std::string patientLine(const rt::Record& patient, const std::string& coverageName);

// The listed patients of GLO:Cuenta in name order (a patient marked as not belonging to the
// centre is left out), each with its coverage's name.
void forEachListedPatient(int code, short coverage,
                          const std::function<void(const rt::Record& patient, const std::string& coverageName)>& take);
// The centre's name for the list's first line; empty when the centre is not found.
std::string centreName();

// The whole file: the centre's name, the heading and one line per listed patient of
// GLO:Cuenta in name order (a patient marked as not belonging to the centre is left out).
// `patients` receives the number of patient lines.
std::vector<std::string> patientListLines(int code, short coverage, long* patients = nullptr);

// The lines written as "Pacientes.txt" in `folder` (created when missing), in Windows-1252,
// through a temporary name renamed over the old file; false when it could not be written.
bool writePatientsFile(const std::filesystem::path& folder, const std::vector<std::string>& lines);

}  // namespace factura::admin
