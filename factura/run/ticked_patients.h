#pragma once
// The patients a complement bills: the ticked PacComplementos rows of the run's coverage,
// centre and period, each with its Pacientes record in the process-wide buffer.
#include <functional>

namespace factura {

struct RunVariables;

// Calls `bill` once per patient, with Pacientes' record holding the patient. Rows ticked
// for another coverage, centre or period (left by another marking or another station)
// are passed over.
void forEachTickedPatient(const RunVariables& vars, const std::function<void()>& bill);

}  // namespace factura
