// A type-3 complement as a clerk starts it: the billing window with the complement chosen
// in its presentation list, "GENERA FACTURA/Complemento", the patients ticked by double
// clicks in the "COMPLEMENTOS " window, "Facturar Complemento", and the invoice it bills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "factura/invoices/factura_logic.h"
#include "factura/types/type3/transport_folder.h"
#include "records/globals.h"
#include "records/pac_complementos.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
// Qt after the storage headers.
#include "factura/invoices/complement_marking_view.h"
#include "factura/invoices/factura_view.h"
#include "support/qt_environment.h"
#include "window_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace factura::invoices;

// The window's dialogs with the complement marking on the screen; the notices only noted.
struct Dialogs : FacturaDialogs {
    std::vector<std::string> notices;
    void WINCOMPGENERADO() override { notices.push_back("WINCOMPGENERADO"); }
    void WINPACIENTESBAJA() override { notices.push_back("WINPACIENTESBAJA"); }
    void INFOBAJA() override { notices.push_back("INFOBAJA"); }
};

void doubleClick(QTableWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row, 2)).center();
    QMouseEvent e(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
}

// A look at the window as the clerk sees it, when asked for: it stays up two seconds so
// that the screen can be taken as well.
void save(QWidget& w, const char* name) {
    const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR");
    if (!dir) return;
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    w.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
}

class ComplementFromTheWindow : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        GLO::Cuenta = 12;
        GLO::PathArchivos = station.folder().string();
        GLO::PathSCont.clear();
        counterAt(40);
        coverage(3100);
        modules({{3100, "A", "100.00", "5.00", 3101, 3191}});
        patient(3100, {1, "GARCIA ANA", 12}, {});
        patient(3100, {2, "PEREZ JUAN", 12}, {});
        patient(3100, {3, "SOSA LUIS", 8}, {});
        testing_support::presentationsAndCentre(*this);
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        GLO::PathArchivos.clear();
        TransportFolder::TearDown();
    }

    Dialogs dialogs;
};

TEST_F(ComplementFromTheWindow, TheTickedPatientsAreBilledAsComplementOne) {
    auto logic = std::make_unique<FacturaLogic>([](short, long) { return true; }, frameDrivers(),
                                                [](const std::string&) {}, dialogs);
    ASSERT_TRUE(logic->open(rt::today()));
    auto* view = new FacturaView(std::move(logic));
    view->show();
    QApplication::processEvents();
    ASSERT_TRUE(view->hasOpened());

    // The period, the coverage and the complement, as the clerk gives them.
    view->periodEntry()->setText("11/2024");
    emit view->periodEntry()->editingFinished();
    view->coverageEntry()->setText("3100");
    view->coverageEntry()->setModified(true);
    emit view->coverageEntry()->editingFinished();
    QComboBox* presentations = view->presentationList();
    const int complementOne = presentations->findText(QString::fromUtf8("B - Complemento 1"));
    ASSERT_GE(complementOne, 0) << "the presentations come from Complementos";
    presentations->setCurrentIndex(complementOne);
    emit presentations->activated(complementOne);

    bool marked = false;
    testing_support::whenOpen<ComplementMarkingView>([&](ComplementMarkingView& v) {
        marked = true;
        EXPECT_EQ(v.windowTitle().toStdString(), "COMPLEMENTOS ");
        EXPECT_EQ(v.periodEntry()->text().toStdString(), "11/2024");
        EXPECT_EQ(v.numberEntry()->text().trimmed().toStdString(), "1");
        QTableWidget* list = v.list();
        ASSERT_EQ(list->rowCount(), 3);
        EXPECT_EQ(list->item(0, 2)->text().trimmed().toStdString(), "GARCIA ANA");
        doubleClick(list, 0);
        doubleClick(list, 2);
        EXPECT_EQ(list->item(2, 5)->text().trimmed().toStdString(), "1") << "the complement number beside the tick";
        EXPECT_LE(v.width(), 1366);
        EXPECT_LE(v.height(), 768);
        save(v, "complementos.png");
        v.extraButton(BFacturarComplemento)->click();
    });
    view->button(BGenera)->click();
    ASSERT_TRUE(marked);
    EXPECT_EQ(station.messages().shown().front().text, "SE FACTURARÁ EL COMPLEMENTO NRO: 1");

    // One invoice of presentation 2 with the two ticked patients' module lines (this
    // coverage's modules carry their transport).
    const auto billed = headers();
    ASSERT_EQ(billed.size(), 1u);
    EXPECT_EQ(billed[0].presentation, 2);
    EXPECT_EQ(billed[0].number, 41);
    const std::vector<testing_support::BilledLine> expected = {
        {1, 12, "1200.00", "3101", 1, "A", 2},
        {3, 8, "800.00", "3101", 1, "A", 2},
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(conceptOf(billed[0].code), "Periodo 11/2024 - 2 Afiliados");
    EXPECT_EQ(std::count(dialogs.notices.begin(), dialogs.notices.end(), "WINCOMPGENERADO"), 1);
    // The run's end: the presentation list back on "Z - Todos", the new invoice listed.
    EXPECT_EQ(presentations->currentText().toStdString(), "Z - Todos");
    EXPECT_EQ(view->headerList()->rowCount(), 1);
    save(*view, "facturacion.png");
    view->button(BSalir)->click();
    delete view;
}

}  // namespace
