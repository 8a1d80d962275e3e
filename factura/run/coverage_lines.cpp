#include "factura/run/coverage_lines.h"

#include "records/fac_cue.h"
#include "runtime/storage/storage.h"

namespace factura {

std::vector<rt::Record> linesOfPeriods(std::optional<int> coverage, long from, long to,
                                       std::vector<rt::StoredRow>* places) {
    const auto& L = rec::FacCue();
    rt::Record low(L.decl()), high(L.decl());
    std::vector<rt::Fld> fixed;
    if (coverage) {
        low.set(L.CODIGOMUTUAL, *coverage);
        fixed.push_back(L.CODIGOMUTUAL);
    }
    low.set(L.PERIODO, from);
    high.set(L.PERIODO, to);
    std::vector<rt::Record> rows;
    std::vector<rt::StoredRow> read;
    (void)rt::fileOf(L).readBetween(fixed, L.PERIODO, low, high, rows, read);
    if (places) *places = std::move(read);
    return rows;
}

}  // namespace factura
