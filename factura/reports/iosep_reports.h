#pragma once
// The invoice reports of the insurer of coverages 58 and 588: the invoice report with a block
// per dialysis line and a row per transport line, and the transport report of the lines of
// code 270110.
#include "factura/reports/insurer_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

class IosepReport : public InsurerReport {
public:
    // transport: the transport report; otherwise the invoice report.
    IosepReport(long code, long period, long today, bool transport);

    struct Totals {
        long blocks = 0;
        rt::Decimal dialysis, transport, general;
    };
    const Totals& totals() const { return totals_; }

protected:
    void printLine(const rt::Record& line) override;

private:
    void setTotals();
    bool transport_;
    Totals totals_;
};

void IMPIOSEP(long code, long period);
void IMPIOSEPTRAS(long code, long period);

}  // namespace factura::reports
