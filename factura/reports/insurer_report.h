#pragma once
// What the per-insurer invoice reports share: the header texts taken from the invoice's
// lines, the centre block printed once before the first block that prints (an invoice whose
// lines all pass over prints nothing), the signer, and the patient texts of a line.
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/report/band.h"
#include "runtime/storage/record.h"

namespace factura::reports {

class InsurerReport : public InvoiceReport {
public:
    InsurerReport(InvoiceArgs args, std::vector<const rt::FileDef*> files, rt::report::ReportDefinition definition,
                  long today);

protected:
    void begin() override;
    // Prints the band, after the centre block when it is the first to print.
    void printBlock(std::string_view band);
    // The line's patient, blank when missing.
    rt::Record patientRecord(const rt::Record& line) const;
    // The patient block's texts and "address" (street, postal code, locality and province).
    void patientTexts(const rt::Record& patient);
    // The presentation's name: the complement row's, else the one a number names, else as it was.
    // `numbered`: a presentation without a complement row is named by its number.
    void presentationTitle(const rt::Record& line, bool numbered);
    long today() const { return today_; }

private:
    long today_;
    bool centrePrinted_ = false;
};

// The page header of these reports: the centre, `caption` with the coverage's code and name,
// the period, presentation, run date and page, then the "title" text.
rt::report::Band insurerPageHeader(const std::string& caption);
// The annex's page header of coverages 7305 and 7307: "Reporte de Facturación  -  Anexo 4 -",
// the coverage's name, the report's title ("reportTitle") and, with `voucher`, the invoice's.
rt::report::Band annexPageHeader(bool voucher);
// The closing band: the signer, "Total Afiliados:" (`patients`) and "Total Facturado:" ("total").
rt::report::Band closingTotals(const std::string& patients);

}  // namespace factura::reports
