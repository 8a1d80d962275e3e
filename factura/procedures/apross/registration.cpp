// What the APROSS procedure set lends the billing window: the SVI findings of its runs
// (their count, their list and the notice when there are none) and its ambulance report.
#include "factura/procedures/apross/ambulance_report.h"
#include "factura/procedures/apross/svi_browse.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/reports/billing_reports.h"
#include "factura/run/insurer_windows.h"
#include "factura/run/run_windows.h"

namespace factura::apross {

namespace {

const RunWindowRegistration findings(kSviFindings, RunCount([](int centre) { return countFindings(centre); }));
const RunWindowRegistration findingsList("INFORMESSVI", RunWindowProcedure(INFORMESSVI));
const RunWindowRegistration nothingToObserve("WINSINOBSERVACIONES", RunWindowProcedure(WINSINOBSERVACIONES));
const reports::InvoiceReportRegistration ambulance("IMPAPROSSAMBULANCIA", [](const reports::InvoiceArgs& a) {
    IMPAPROSSAMBULANCIA(a.code, a.period);
});

}  // namespace

}  // namespace factura::apross
