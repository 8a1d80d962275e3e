#pragma once
// "ANEXO III": the monthly statistics sheet of an invoice, one block per patient line with
// the patient's contact data, sessions, absences and the person in charge. A sheet with a
// patient's data missing is refused whole, naming the patient.
#include <string>

#include "factura/reports/invoice_report.h"

namespace factura::reports {

void ANEXOIII(long code, long period);

class AnexoIII : public InvoiceReport {
public:
    AnexoIII(long code, long period);

protected:
    void begin() override;
    void printLine(const rt::Record& line) override;
    bool takes(const rt::Record& line) const override;
    void check(std::vector<rt::Record>& lines) override;
    bool byName() const override { return false; }
};

}  // namespace factura::reports
