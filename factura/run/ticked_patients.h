#pragma once
// The patients a complement bills: the ticked PacComplementos rows of the run's coverage,
// centre and period, each as its Pacientes record.
#include <vector>

#include "runtime/storage/record.h"

namespace factura {

struct RunVariables;

// The Pacientes records of the ticked patients, in the ticks' key order. Rows ticked for
// another coverage, centre or period (left by another marking or another station) are
// passed over. All are read before any is billed, so the lines written in between do not
// drop the cursor's read-ahead.
std::vector<rt::Record> tickedPatients(const RunVariables& vars);

}  // namespace factura
