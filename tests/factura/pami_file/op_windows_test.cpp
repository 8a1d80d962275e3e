// The findings list of the OP verification as a window: it fits the screen, heads its
// columns as the clerk knows them and offers nothing but "SALIR".
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "factura/pami_file/op_verification.h"
#include "pami_folder.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/procedures.h"
#include "support/qt_environment.h"

namespace {

using namespace factura::pami_file;

// The same folder fixture, used here with the real window.
class OpWindowsTest : public pami_testing::PamiFolder {};

TEST_F(OpWindowsTest, TheFindingsListFitsTheScreen) {
    const auto& P = rec::PractIndicadasOP();
    line(1001, "GOMEZ JUAN");
    // Two module flags and an empty register, so the run has findings to list.
    order(1001, pami_testing::OrderSpec{5001, {P.MODULOTIPO4, P.MODULOTIPO9}});
    ControlView quiet;
    // The fetch only creates an empty register, so the order is not found there.
    const auto fetch = [] {
        rt::DataFile& f = registerFile();
        EXPECT_EQ(f.create(), 0);
        return RegisterUpdate{};
    };
    ASSERT_EQ(verifyOps(pami_testing::kInvoice, fetch, quiet), VerificationOutcome::Findings);

    bool seen = false;
    // Runs when a BrowseView opens; seen proves it ran before runBrowse returned.
    testing_support::whenOpen<sh::browse::BrowseView>([&](sh::browse::BrowseView& view) {
        seen = true;
        EXPECT_EQ(view.windowTitle().toStdString(), "CONTROL PACIENTE - OP");
        // The window must fit a 1366 by 768 screen.
        EXPECT_LE(view.width(), 1366);
        EXPECT_LE(view.height(), 768);
        QTableWidget* list = view.list();
        EXPECT_GE(list->rowCount(), 3);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text().toStdString(), "Nro Afi");
        EXPECT_EQ(list->horizontalHeaderItem(7)->text().toStdString(), "Problema");
        // Headings stand at the left.
        for (int c = 0; c < list->columnCount(); ++c) {
            // A heading's own alignment counts when it has one, and the header's default
            // otherwise; either way it must include AlignLeft.
            const QVariant own = list->horizontalHeaderItem(c)->data(Qt::TextAlignmentRole);
            const int at = own.isValid() ? own.toInt() : int(list->horizontalHeader()->defaultAlignment());
            EXPECT_TRUE(at & Qt::AlignLeft) << c;
        }
        EXPECT_EQ(view.button(sh::browse::Button::Exit)->text().toStdString(), "SALIR");
        // Only when the variable is set: events are processed for 500 ms so the window is painted
        // before it is grabbed.
        if (const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR")) {
            QElapsedTimer shown;
            shown.start();
            while (shown.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
            view.grab().save(QString::fromStdString((std::filesystem::path(dir) / "verificaops.png").string()));
        }
        // Clicking SALIR closes the window, which lets runBrowse return.
        view.button(sh::browse::Button::Exit)->click();
    });
    sh::browse::runBrowse(findingsList());
    EXPECT_TRUE(seen);
}

// The window stands empty with its bar while the register is fetched, then shows what
// the run found; a run that finds nothing says so and the window closes by itself.
TEST_F(OpWindowsTest, TheWindowStandsWhileTheRunWorks) {
    const auto& P = rec::PractIndicadasOP();
    line(1001, "GOMEZ JUAN");
    order(1001, pami_testing::OrderSpec{5001, {P.MODULOTIPO4, P.MODULOTIPO9}});
    // Finds the visible top-level BrowseView titled "CONTROL PACIENTE - OP", or nullptr when none
    // stands.
    const auto window = []() -> sh::browse::BrowseView* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<sh::browse::BrowseView*>(w);
                v && v->isVisible() && v->windowTitle() == "CONTROL PACIENTE - OP")
                return v;
        return nullptr;
    };
    bool standingEmpty = false;
    // Called by the run while it fetches; the window must already stand there, with no rows and
    // with a progress bar.
    const auto fetch = [&] {
        sh::browse::BrowseView* v = window();
        standingEmpty = v && v->list()->rowCount() == 0 && v->findChild<QProgressBar*>() != nullptr;
        if (const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR"); dir && v)
            v->grab().save(QString::fromStdString((std::filesystem::path(dir) / "verificaops_running.png").string()));
        rt::DataFile& f = registerFile();
        EXPECT_EQ(f.create(), 0);
        return RegisterUpdate{};
    };
    // The findings are read once the run is over; then the clerk leaves.
    int barAtTheEnd = -1;
    // Polls every 10 ms; it fires only while runVerification keeps the event loop running.
    QTimer watch;
    watch.setInterval(10);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&watch, &QTimer::timeout, [&] {
        sh::browse::BrowseView* v = window();
        // If there are still no rows after 30 seconds, the test fails and leaves the window, so it
        // cannot wait forever.
        if (v && v->list()->rowCount() == 0 && waited.elapsed() > 30000) {
            ADD_FAILURE() << "no findings shown";
            v->button(sh::browse::Button::Exit)->click();
        }
        // Nothing is read until the window shows rows.
        if (!v || v->list()->rowCount() == 0) return;
        watch.stop();
        // The bar's value once the findings are shown; it must end above 0.
        barAtTheEnd = v->findChild<QProgressBar*>()->value();
        EXPECT_EQ(v->list()->currentRow(), 0) << "the first finding selected";
        if (const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR"))
            v->grab().save(QString::fromStdString((std::filesystem::path(dir) / "verificaops_found.png").string()));
        v->button(sh::browse::Button::Exit)->click();
    });
    watch.start();
    // Returns once the exit click has closed the window.
    runVerification(pami_testing::kInvoice, fetch);
    EXPECT_TRUE(standingEmpty);
    EXPECT_GT(barAtTheEnd, 0) << "each finding moved the bar";

    bool stood = false;
    // A fresh invoice number with no lines: the window must still stand during the fetch, then
    // close by itself after the nothing-found message.
    runVerification(pami_testing::kInvoice + 1, [&] {  // an invoice without lines
        stood = window() != nullptr;
        return fetch();
    });
    EXPECT_TRUE(stood);
    EXPECT_EQ(station.messages().last().text, kNothingFound);
    EXPECT_EQ(window(), nullptr) << "the window closed by itself";
}

}  // namespace
