#pragma once
// The checks of an invoice's voucher numbers against the totals of its body panel, by
// the coverage's billing type and code: the first that fails refuses the header form's
// acceptance with its message and the number that takes the focus. Display-free.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "factura/invoices/body_panel.h"

namespace factura::invoices {

struct Refusal {
    std::string text;
    std::string title;   // empty: no title
    int focus = 0;       // number 1 to 5 taking the focus; 0: it stays
    bool beep = true;
};

struct VoucherCheckInput {
    int billingType = 0;
    long coverage = 0;
    std::array<std::string, 5> numbers;  // as normalised, number 1 first
    PanelTotals totals;
};

struct VoucherCheckResult {
    std::optional<Refusal> refusal;
    // The insurer billing codes of the invoice's patients are cleared on saving.
    bool clearsCodes = false;
    // Coverages 43 and 60: the panel shows its obligatory and voluntary totals from here
    // on (`rewriteSides`), refused or not.
    bool sidesRewritten = false;
};

// `exProfe`: the checks of number 2 against the other invoices (it shows its own
// messages); true when it refused.
VoucherCheckResult checkVouchers(const VoucherCheckInput& in, const std::function<bool()>& exProfe);

}  // namespace factura::invoices
