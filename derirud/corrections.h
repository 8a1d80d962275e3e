#pragma once
// Applies the rows of the update inside the corrector's transaction, each the same way:
// the coverage is looked up by its code; a missing one is added (add-or-update rows) or
// passed over (update-only rows), an existing one gets the row's values over what it
// holds, or is deleted through the coverages' link rules (delete-if-present rows); then
// the row's billing notes replace the coverage's own. A failed add or write of a coverage
// or a history row shows its row's message and throws CorrectionFailed, which ends the
// run undone; a failed write of the notes shows its message and the run goes on with the
// coverage's old notes.
#include <string>

#include "derirud/coverage_rows.h"

namespace dr {

struct CorrectionFailed {
    std::string message;
};

// Works on the process-wide buffers of Mutuales, MutualesDatos and MutHistoricos, which
// the caller holds open inside its transaction.
void applyRow(const CoverageRow& row);
void applyHistory(const HistoryRow& row);

}  // namespace dr
