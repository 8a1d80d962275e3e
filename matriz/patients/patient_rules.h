#pragma once
// How the patient stand-ins write and delete: a patient goes with its billing data and
// its discharges; module rows, billing data and discharges are written alone.
#include "shared/links/file_rules.h"

namespace matriz::patients {

// Pacientes, Modulos, PacModul, Egresos or PacientesAgudos.
sh::links::LinkRules rulesFor(const rt::FileDef& file);

}  // namespace matriz::patients
