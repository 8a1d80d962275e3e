#pragma once
// The Annex IV report of coverages 7307 and 7314 in two parts: the patients whose billing is
// not taxed, then those whose billing is.
#include <string>

#include "factura/reports/insurer_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// The dialysis type with its acute form ("HD/AGUDO"), and the "/HIV+" mark of code 276011
// when it fits the 20 characters the report gives it.
std::string dialysisType7307(long type, bool acute, bool hiv);
// The treatment by module kind, "Ad. HIV+" for a line of kind 30.
std::string treatment7307(long moduleKind, long lineKind);

class Report7307 : public InsurerReport {
public:
    // part 1: untaxed patients; 2: taxed patients.
    Report7307(InvoiceArgs args, long today);

    long blocks() const { return blocks_; }
    const rt::Decimal& total() const { return total_; }

protected:
    void printLine(const rt::Record& line) override;

private:
    long blocks_ = 0;
    rt::Decimal total_;
};

void IMPFACTURA7307(long code, long period, int coverage, int presentation, int part);

}  // namespace factura::reports
