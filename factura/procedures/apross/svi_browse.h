#pragma once
// The SVI findings after an APROSS run: the list "Informe SVI - Traditum" of this centre's
// CTSVI rows with its printing, the report "REPORTE CONTROL SVI - TRADITUM " and the notice
// that a run left nothing to observe.
#include <memory>

#include "factura/reports/invoice_report.h"
#include "shared/browse/declaration.h"

namespace factura::apross {

inline constexpr const char* kSviReportTitle = "REPORTE CONTROL SVI - TRADITUM ";
inline constexpr const char* kNothingToObserve = "SVIs .. SIN OBSERVACIONES";

// The list: the centre's rows only; "Imprimir" prints them, previewed first when the box
// "Imprimir con Vista Previa" is ticked (the value shared with the caller).
sh::browse::BrowseDecl sviList(std::shared_ptr<int> preview = std::make_shared<int>(0));

void INFORMESSVI();
// 0 prints at once; any other value previews first.
void IMPINFSVI(int preview);
void WINSINOBSERVACIONES();

}  // namespace factura::apross

namespace rt {
class NoticeWindow;
}

namespace factura::apross {

// The notice WINSINOBSERVACIONES shows: large bold letters, gone after 4 seconds or a click.
std::unique_ptr<rt::NoticeWindow> nothingToObserveNotice();

// The findings of one centre, one block per CTSVI row in key order, with the run's date
// and time at the foot of every page.
class SviReport : public reports::InvoiceReport {
public:
    SviReport(long today, long time);

protected:
    const rt::FileDef& primary() const override;
    void load(std::vector<rt::Record>& rows) override;
    bool byName() const override { return false; }
    void printLine(const rt::Record& row) override;
};

}  // namespace factura::apross
