// The SVI findings list on screen: its title, the preview box unticked as it opens, the
// centre's rows, and a window that fits the smallest screen the clinics use.
#include <gtest/gtest.h>

#include "../../reports/report_support.h"
#include "factura/procedures/apross/svi_browse.h"
#include "factura/procedures.h"
#include "factura/procedures/apross/svi_control.h"
#include "factura/reports/billing_reports.h"
#include "shared/procedures/procedure_registry.h"
#include "records/ctsvi.h"
#include "records/globals.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_logic.h"
// Qt after the storage headers.
#include "shared/browse/browse_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QProcess>

#include "runtime/window/notice_window.h"

namespace reports_test {
namespace {

using namespace factura::apross;

class SviBrowseWindow : public ReportFolder {};

TEST_F(SviBrowseWindow, OpensOnTheCentresFindingsAndFitsTheScreen) {
    const auto& C = rec::Ctsvi();
    open.take(file(C));
    struct Row {
        long centre;
        long affiliate;
        const char* name;
        const char* n1;
        const char* n2;
        const char* n3;
    };
    // Three rows belong to centre 7 and one to centre 8, so with the centre set to 7 the list must
    // show exactly 3 rows.
    for (const Row& r : {Row{7, 20111222, "GOMEZ MARIA ELENA", kNoValidations, "", ""},
                         Row{7, 20333444, "PEREZ JUAN CARLOS", "", kSessionsOmitted, kTransportsOmitted},
                         Row{7, 20555666, "RIOS ANA", "", kModuleOmitted, ""},
                         Row{8, 20777888, "DE OTRO CENTRO", kNoValidations, "", ""}}) {
        auto& f = file(C);
        f.rec().clear();
        f.rec().set(C.CENTRO, rt::Decimal(r.centre));
        // All rows share one period, coverage 52 and presentation 1, so only the centre tells them
        // apart.
        f.rec().set(C.PERIODO, rt::date(2026, 11, 1));
        f.rec().set(C.MUTUAL, rt::Decimal(52));
        f.rec().set(C.NROAFILIADO, rt::Decimal(r.affiliate));
        f.rec().set(C.PRESENTACION, 1);
        f.rec().set(C.NOMBRE, r.name);
        f.rec().set(C.NOTA1, r.n1);
        f.rec().set(C.NOTA2, r.n2);
        f.rec().set(C.NOTA3, r.n3);
        ASSERT_EQ(f.add(), 0);
    }
    // GLO::Cuenta picks the centre the list shows. It is put back to 0 at the end so later tests
    // start without a centre.
    GLO::Cuenta = 7;
    GlobalRequest = 0;
    // The logic is built from the sviList declaration and opened before the view takes ownership
    // of it.
    auto logic = std::make_unique<sh::browse::BrowseLogic>(std::make_unique<const sh::browse::BrowseDecl>(sviList()));
    logic->open();
    // The view is created with new and deleted after close, so it is gone before the centre global
    // is reset.
    auto* view = new sh::browse::BrowseView(std::move(logic));
    view->show();
    // Pumping events lets the window lay out before its title, box and geometry are read.
    QApplication::processEvents();
    EXPECT_EQ(view->windowTitle().toStdString(), "Informe SVI - Traditum");
    auto* box = view->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "Imprimir con Vista Previa");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(view->logic().rows().size(), 3u);
    // The frame, title bar included, must fit a 1366 x 768 screen.
    EXPECT_LE(view->frameGeometry().width(), 1366);
    EXPECT_LE(view->frameGeometry().height(), 768);
    // Under a real X server, the whole screen as the clerk sees it.
    if (const char* shot = std::getenv("TARVIO_SCREENSHOT")) {
        view->move(0, 0);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QProcess::execute("import", {"-window", "root", QString::fromUtf8(shot)});
    }
    view->close();
    delete view;
    GLO::Cuenta = 0;
}

TEST(SviNotice, ShowsItsLineLargeAndBoldAndAClickClosesIt) {
    auto notice = nothingToObserveNotice();
    EXPECT_EQ(notice->text().toStdString(), "SVIs .. SIN OBSERVACIONES");
    EXPECT_EQ(notice->font().pointSize(), 26);
    EXPECT_TRUE(notice->font().bold());
    notice->show();
    // A left press at (5, 5) inside the notice, delivered at once by sendEvent, must be enough to
    // hide it.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(notice.get(), &click);
    EXPECT_FALSE(notice->isVisible());
}

// The billing window reaches the findings by name ("Último informe SVI" and after a run)
// and the ambulance report from its report action.
TEST(SviWiring, TheProceduresAreReachedByName) {
    // Both names are checked in a registry filled by registerProcedures alone.
    sh::ProcedureRegistry registry;
    factura::registerProcedures(registry);
    for (const char* name : {"INFORMESSVI", "WINSINOBSERVACIONES"}) EXPECT_TRUE(registry.has(name)) << name;
    EXPECT_TRUE(factura::reports::invoiceReports().contains("IMPAPROSSAMBULANCIA"));
}

}  // namespace
}  // namespace reports_test
