#pragma once
// The patients a complement bills: the ticked PacComplementos rows of this station and of
// the run's coverage, centre and period, each as its Pacientes record.
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace factura {

struct RunVariables;

// The station whose rows the complement marking loads and ticks, as the rows keep it.
std::string markingStation();
// The row belongs to this station.
bool ofThisStation(const rt::Record& row);

// The Pacientes records of the ticked patients, in the ticks' key order. Rows ticked on
// another station, or for another coverage, centre or period, are passed over. All are
// read before any is billed, so the lines written in between do not drop the cursor's
// read-ahead.
std::vector<rt::Record> tickedPatients(const RunVariables& vars);

}  // namespace factura
