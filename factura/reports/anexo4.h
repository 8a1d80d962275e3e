#pragma once
// "Reporte de Facturación  -  Anexo 4 - y Declaración Jurada de Traslados": per line a
// patient block with the module billed, a transport block with the declared distance, or
// an additional block, then the totals by modules, transport and additionals, with the
// unfavourable-zone supplement when the centre bills it.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// Which lines the report takes by the affiliate number's first three digits.
enum class AffiliatePrefix { All = 0, Without = 1, Only = 2 };
// Whether a line of `affiliate` prints under `mode` ("405", "436", "430" are the prefixes).
bool takesAffiliate(AffiliatePrefix mode, const std::string& affiliateDigits);
bool takesLine(AffiliatePrefix mode, const rt::Record& line);

// The module label of coverage 26 by the line's dialysis kind and module code (the start
// of OTROTEXTO1), with the extra-sessions text where the code has one; blank when none.
std::string moduleLabel26(long dialysisKind, const std::string& moduleCode, bool extraSessions);
// The module label of coverage 25 by dialysis kind and line kind; blank when none.
std::string moduleLabel25(long dialysisKind, long lineKind);
// The transport text of a transport line by its transport kind.
std::string transportKindText(long kind);

void ANEXO4(long code, long period, int coverage, int presentation, int zone, int prefixMode);

class Anexo4 : public InvoiceReport {
public:
    Anexo4(InvoiceArgs args, long today, bool zone, AffiliatePrefix mode);

    struct Totals {
        long benefits = 0;
        rt::Decimal modules, transport, additional, grand;
    };
    const Totals& totals() const { return totals_; }

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;
    bool takes(const rt::Record& line) const override;

private:
    void setTotals();
    void end() override;

    long today_;
    bool zone_;
    AffiliatePrefix mode_;
    long billingType_ = 0;
    double alternative_ = 0;
    bool centreZone_ = false;
    Totals totals_;
};

}  // namespace factura::reports
