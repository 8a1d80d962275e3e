#pragma once
// "Reportes de Facturación" of the billing window: the reports of the invoice whose header
// is in FactCab's buffer, chosen by coverage, presentation and billing type, each found
// by its procedure name among the reports the library holds.
#include <functional>
#include <map>
#include <string>

#include "factura/reports/invoice_report.h"

namespace factura::reports {

using ReportCall = std::function<void(const InvoiceArgs&)>;
using ReportTable = std::map<std::string, ReportCall, std::less<>>;

// The invoice reports the library holds, by procedure name: its own and those an insurer's
// procedure set registers at load (an InvoiceReportRegistration at namespace scope).
const ReportTable& invoiceReports();

struct InvoiceReportRegistration {
    InvoiceReportRegistration(const std::string& name, ReportCall call);
};

// The choices' window, or a test's stand-in.
using ChoiceWindow = std::function<void(long coverage)>;

// Prints the reports of the invoice `args` for the billing window, starting from the first
// report procedure it named. A report not in `table` gets standard warning 6 with its name.
void printInvoiceReports(const std::string& first, const InvoiceArgs& args, const ReportTable& table,
                         const ChoiceWindow& choose);

// The billing window's door: true when `name` is an invoice report procedure, which then ran
// over the header in FactCab's buffer; false leaves the name to the caller.
bool runBillingReport(const std::string& name);

}  // namespace factura::reports
