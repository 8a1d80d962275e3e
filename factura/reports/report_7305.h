#pragma once
// The Annex IV report of coverage 7305 (and of 5001 and 5002): one block per line the kind
// selects, the invoice's patients and the total of the printed lines; and the small window
// that prints its dialysis and transport reports.
#include <functional>
#include <string>
#include <vector>

#include "factura/reports/insurer_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// The label in front of a line's amount by its treatment code (OTROTEXTO1).
std::string amountLabel7305(const std::string& treatment);
// The report's title by kind.
std::string title7305(int kind);
// Whether kind `kind` prints a line of concept `lineConcept` and patient status `status`.
bool prints7305(int kind, long lineConcept, long status);
// "DPCA", "HD", "HEMO-ACETATO", "DPI", "DPA"; blank for another type.
std::string dialysisType7305(long type);

class Report7305 : public InsurerReport {
public:
    Report7305(InvoiceArgs args, double voucher, int kind, long today);

    const rt::Decimal& total() const { return total_; }

protected:
    void printLine(const rt::Record& line) override;

private:
    int kind_;
    rt::Decimal total_;
};

void IMPFACTURA7305(long code, long period, int coverage, int presentation, double voucher, int kind);

// The window's decisions: two boxes, ticked when it opens.
struct Reportes7305 {
    bool dialysis = true;   // " Reporte Facturación Pacientes en Diálisis"
    bool transport = true;  // " Reporte Traslados Pacientes en Diálisis"
};
using Print7305 = std::function<void(const InvoiceArgs&, double voucher, int kind)>;
// "Imprimir": false, after the message, when no box is ticked; otherwise the ticked reports
// of the header in FactCab's buffer go to `print`, the dialysis one first.
bool printReports7305(const Reportes7305& choice, const Print7305& print);

void WINREPORTES7305();

}  // namespace factura::reports
