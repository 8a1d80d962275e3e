// The billing reports ask with the question icon and tell an empty report with the
// exclamation icon; the control reports of the patient lists only ask with it.
#include <gtest/gtest.h>

#include <functional>

#include "factura/pami_file/op_inconsistencies.h"
#include "factura/procedures/apross/ambulance_report.h"
#include "factura/procedures/apross/svi_browse.h"
#include "factura/reports/anexo_iii.h"
#include "factura/reports/imprime_factura.h"
#include "factura/reports/quality_incentives.h"
#include "factura/reports/transport_report.h"
#include "records/globals.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "support/qt_environment.h"

namespace reports_test {
namespace {

const long kMar = rt::date(2024, 3, 1);

class ReportIcons : public ReportFolder {
protected:
    // Cancelled reports leave `GlobalResponse` at 2, so it is reset before the base teardown; the
    // next test then does not start from that value.
    void TearDown() override {
        GlobalResponse = 0;
        ReportFolder::TearDown();
    }
    // The messages shown from the `from`th on, with their icons.
    std::vector<std::pair<std::string, rt::Icon>> shownFrom(std::size_t from) {
        // Copies the text and icon of each message from index `from` onward, so messages shown
        // before a case started are not counted.
        std::vector<std::pair<std::string, rt::Icon>> all;
        const auto& shown = station.messages().shown();
        for (std::size_t i = from; i < shown.size(); ++i) all.emplace_back(shown[i].text, shown[i].icon);
        return all;
    }
};

// Each billing report is cancelled at its preview question. The expected question is compared
// exactly as that report words it.
TEST_F(ReportIcons, ThePreviewQuestionOfEachBillingReport) {
    struct Case {
        const char* report;
        std::function<void()> run;
        const char* question;
    };
    const Case cases[] = {
        {"invoice", [] { factura::reports::IMPRIMEFACTURA(1, kMar, 30, 1); }, "Desea previsualizar el reporte ?"},
        {"Annex III", [] { factura::reports::ANEXOIII(1, kMar); },
         "Desea realizar una pre-vizualización del reporte ?"},
        {"OP inconsistencies", [] { factura::pami_file::REPORTEINCOSOP(kMar, 27); },
         "Desea Previsualizar el reporte ?"},
        {"ambulance transport", [] { factura::apross::IMPAPROSSAMBULANCIA(1, kMar); },
         "Desea una vista previa del reporte ?"},
        {"inter-urban transport",
         [] {
             factura::reports::TransportArgs args;
             args.period = kMar;
             factura::reports::IMPREPORTETRASLADOS(args);
         },
         "Desea efecutar una vista previa del reporte ?"},
        {"quality incentives", [] { factura::reports::REPORTEINCENTIVOS(kMar); }, "Desea Pre-Visualizar el Reporte?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const std::size_t before = station.messages().shown().size();
        // The Cancel answer is queued before the run, so it answers the run's one question.
        station.messages().answer(rt::ButtonCancel);
        c.run();
        // Comparing whole vectors means exactly one message must appear: the question, with the
        // question icon. Any notice after it would fail the case.
        EXPECT_EQ(shownFrom(before), (std::vector<std::pair<std::string, rt::Icon>>{{c.question, rt::Icon::Question}}));
        EXPECT_EQ(GlobalResponse, 2);
    }
}

// The SVI report asks nothing: its box chose; an empty control file says so.
TEST_F(ReportIcons, AnEmptySviReportIsToldWithTheExclamationIcon) {
    testing_support::application("factura_tests");
    struct Case {
        int preview;
        const char* notice;
    };
    // No answer is queued because this report asks nothing. Preview 0 must give the print notice
    // and preview 1 the preview notice.
    for (const Case& c : {Case{0, "Nothing to Print."}, Case{1, "Nothing to Preview."}}) {
        SCOPED_TRACE(c.notice);
        const std::size_t before = station.messages().shown().size();
        factura::apross::IMPINFSVI(c.preview);
        // With the control file empty, the only message expected is the notice, with the
        // exclamation icon.
        EXPECT_EQ(shownFrom(before), (std::vector<std::pair<std::string, rt::Icon>>{{c.notice, rt::Icon::Exclamation}}));
    }
}

}  // namespace
}  // namespace reports_test
