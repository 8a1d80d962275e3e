#pragma once
// How the patient stand-ins write and delete: a patient goes with its billing data, its
// discharges, its laboratory report and its orders; module rows, billing data,
// discharges, laboratory reports, orders and incentive reports are written alone.
#include "shared/links/file_rules.h"

namespace matriz::patients {

// Pacientes, Modulos, PacModul, Egresos, PacientesAgudos, PacLab, PractIndicadasOP or
// PROVLAB.
sh::links::LinkRules rulesFor(const rt::FileDef& file);

}  // namespace matriz::patients
