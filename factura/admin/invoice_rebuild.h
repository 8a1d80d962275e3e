#pragma once
// The rebuild of the invoice files: every header and line read out, both files emptied and
// written afresh, in one transaction that commits only when the files read back hold the
// same headers, the same lines and the same sums as before.
#include <string>

namespace factura::admin {

struct RebuildResult {
    bool ok = false;
    long headers = 0;
    long lines = 0;
    std::string problem;  // why nothing was changed
};

RebuildResult rebuildInvoiceFiles();

}  // namespace factura::admin
