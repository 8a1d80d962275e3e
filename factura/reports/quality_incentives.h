#pragma once
// The quality-incentive report: the incentive results this centre declared to PAMI
// (coverage 27) for one billing month, patient by patient, the count of each of the four
// standards, their shares and the verdict. Shares are compared exactly (counts against
// the declared patients, no floating point), and a month with nothing declared shows
// zero shares and a negative verdict instead of dividing by zero.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

struct IncentiveCounts {
    long declared = 0;
    long access = 0;
    long c20 = 0;
    long albumin = 0;
    long hemoglobin = 0;
    long missingDates = 0;
};

// The share of `count` in the declared patients, to two decimals (0 with none declared).
rt::Decimal share(long count, long declared);
// Standards met: access above 65 %, C20 at least 50 %, albumin and hemoglobin at least 70 %.
int standardsMet(const IncentiveCounts& c);
std::string verdict(const IncentiveCounts& c);  // "POSITIVO" with three or four met
std::string accessLabel(long kind);

class QualityIncentives : public InvoiceReport {
public:
    QualityIncentives(long period, long printedDate, long printedTime);
    const IncentiveCounts& counts() const { return counts_; }

protected:
    const rt::FileDef& primary() const override;
    void load(std::vector<rt::Record>& rows) override;
    bool byName() const override { return false; }
    void begin() override;
    void printLine(const rt::Record& line) override;
    void end() override;

private:
    long period_;
    IncentiveCounts counts_;
};

void REPORTEINCENTIVOS(long period);
void INFORMECALIDAD();

}  // namespace factura::reports
