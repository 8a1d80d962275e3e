#pragma once
// The inter-urban transport report: for one coverage and billing month of this centre,
// the inter-urban transport lines whose declared kilometres exceed the distance from
// which the coverage pays, with their billed amount or the amount the formula gives
// ((kilometres - threshold) x 2 x sessions x kilometre value). The kilometres are read
// only from transport lines, where the practice field holds them; lines of annulled
// invoices are left out.
#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

struct TransportArgs {
    long period = 0;
    int coverage = 27;
    bool onlyEffective = false;
    bool compute = false;
    rt::Decimal kmValue;
    rt::Decimal threshold;
};

// "Imprimir"'s checks, in order; the field to correct after its message.
enum class TransportField { None, Period, Coverage, KmValue, Threshold };
TransportField checkTransport(TransportArgs& args);

class TransportReport : public InvoiceReport {
public:
    explicit TransportReport(TransportArgs args);

protected:
    void load(std::vector<rt::Record>& rows) override;
    bool byName() const override { return false; }
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    TransportArgs args_;
    rt::Decimal total_;
};

void IMPREPORTETRASLADOS(const TransportArgs& args);
void REPORTETRASLADOS();

}  // namespace factura::reports
