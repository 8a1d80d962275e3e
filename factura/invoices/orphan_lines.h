#pragma once
// BUSCAHUERFANOS: the invoice lines whose header no longer exists, deleted in one
// transaction over the whole line file (every centre, coverage and period).
#include <functional>

namespace factura::invoices {

struct OrphanCount {
    bool done = false;
    long read = 0;
    long deleted = 0;
};

// One press of "PROCESAR INFORMACIÓN ": `shown` after every line read. A failed delete
// rolls everything back and ends the window (rt::EndWindow), as does a transaction that
// cannot be opened.
OrphanCount deleteOrphanLines(const std::function<void(const OrphanCount&)>& shown = {});

void BUSCAHUERFANOS();

}  // namespace factura::invoices
