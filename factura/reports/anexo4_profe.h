#pragma once
// The federal programme's Annex IV: the annex's blocks for the programme's line kinds, or,
// in its second variant, the list of the patients' Sintra status lines.
#include <string>

#include "factura/reports/anexo4.h"

namespace factura::reports {

// The Sintra status code as the list prints it ("C25" ... "IND"); blank for another code.
std::string sintraText(long status);

// Which band a line of `lineKind` prints in the programme's annex.
enum class ProfeBand { None, Module, Transport, CoverageAdditional, FixedAdditional };
ProfeBand profeBand(int variant, long lineKind);

class Anexo4Profe : public Anexo4 {
public:
    // variant 0: Annex IV with the transport declaration; 1: the Sintra status list.
    Anexo4Profe(InvoiceArgs args, long today, int variant);

    long affiliates() const { return affiliates_; }

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setProfeTotals();

    int variant_;
    long affiliates_ = 0;
};

void ANEXO4PROFE(long code, long period, int coverage, int presentation, int variant, int centreOption,
                 const std::string& voucher);

}  // namespace factura::reports
