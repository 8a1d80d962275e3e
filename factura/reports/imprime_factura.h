#pragma once
// "Reporte de Facturación  -  Anexo 4 -": the generic invoice report. One block per line
// with the patient's data and the amount under a label by coverage group, line kind and
// dialysis kind, and the totals by kind with the number of distinct patients.
#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

void IMPRIMEFACTURA(long code, long period, int coverage, int presentation);

// Coverages whose lines are labelled by the patient's dialysis type and the practice code.
bool labelsByPatientType(long coverage);
// The amount label of a line of the other coverages, by the line's dialysis kind; blank
// when the kind has none.
std::string amountLabelByKind(long kind, long coverage);

class ImprimeFactura : public InvoiceReport {
public:
    ImprimeFactura(InvoiceArgs args, long today);

    // The totals as the closing block prints them.
    struct Totals {
        rt::Decimal dialysis, transport, ambulance, other, acuteInpatient, covid, billed;
    };
    const Totals& totals() const { return totals_; }

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    void setTotals();
    void headerTexts(const rt::Record& line);

    long today_;
    Totals totals_;
    bool acuteSeen_ = false;
    bool vascularSeen_ = false;
};

}  // namespace factura::reports
