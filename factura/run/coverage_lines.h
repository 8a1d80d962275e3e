#pragma once
// A coverage's invoice lines of some periods, as the reports and the complement marking
// take them from a history of many years: only those lines are read, as one range of an
// index.
#include <optional>
#include <vector>

#include "runtime/storage/backend.h"
#include "runtime/storage/record.h"

namespace factura {

// The FacCue lines of the coverage (none: of every coverage) whose period lies from `from`
// to `to`, in the coverage key's order (record order for every coverage), and their places
// when asked for. A failed read gives the lines read before it.
std::vector<rt::Record> linesOfPeriods(std::optional<int> coverage, long from, long to,
                                       std::vector<rt::StoredRow>* places = nullptr);

}  // namespace factura
