#pragma once
// The sworn declarations of transport that are not Annex V: the federal programme's page per
// inter-urban line, and the earlier declaration with the urban radius and the distances.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// One page per inter-urban transport line (kind 3), for the patient to sign. Kind 1 heads it
// with the federal programme, kind 2 with the coverage's name.
class DeclaracionProfe : public InvoiceReport {
public:
    DeclaracionProfe(long code, int coverage, int kind, long today);

protected:
    bool takes(const rt::Record& line) const override;
    bool byName() const override { return false; }
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    int kind_;
};

void REPORTDECJURPACPROFE(long code, int coverage, int kind);

// The earlier declaration: one block per transport line with the urban radius and the
// distances, then the urban and inter-urban counts and the kilometres to bill.
class DeclaracionOld : public InvoiceReport {
public:
    DeclaracionOld(long code, long period, long today);

    struct Totals {
        long urban = 0, interUrban = 0, blocks = 0;
        rt::Decimal km;
    };
    const Totals& totals() const { return totals_; }

protected:
    bool takes(const rt::Record& line) const override;
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setTotals();
    long today_;
    Totals totals_;
};

void DECLARACIONJURADAOLD(long code, long period);

}  // namespace factura::reports
