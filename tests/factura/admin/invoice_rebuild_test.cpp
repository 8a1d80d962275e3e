// The rebuild of the invoice files in its three steps: every header and line comes back
// with every field, the counter counts each pass, the steps refuse an order that would
// lose or double invoices, a failure while adding back leaves the files as they were, and
// the window lists the steps with a button for each.
#include "factura/admin/invoice_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "factura/admin/centre_procedures.h"
#include "factura/support/administrator.h"
#include "factura/support/billing_folder.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/values/date.h"
#include "runtime/window/procedure_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using namespace factura::admin;

// Fixture over BillingFolder: SetUp writes two invoice headers with their lines, fills extra
// fields on header 1201, and keeps a snapshot in `before` so each test can compare against the
// files as they started.
class InvoiceRebuildTest : public testing_support::BillingFolder {
protected:
    // H and L hold the definitions returned by rec::FactCab() and rec::FacCue(); file(), all() and
    // the cursors below take them to reach the header and line files.
    const rec::FactCabFile& H = rec::FactCab();
    const rec::FacCueFile& L = rec::FacCue();

    void SetUp() override {
        // The archive path is set to the same folder every InvoiceRebuild below is built on,
        // before any record is written.
        GLO::PathArchivos = station.folder().string();
        // Header 1201 totals 150 and gets lines of 100 and 50; header 1202 totals 70 and gets one
        // line of 70, so 2 headers and 3 lines in all.
        ASSERT_EQ(header(1201, 12, 27, 150, "0001-00000042"), 0);
        ASSERT_EQ(line(1201, 100, "ARIAS"), 0);
        ASSERT_EQ(line(1201, 50, "BENITEZ"), 0);
        ASSERT_EQ(header(1202, 12, 43, 70), 0);
        ASSERT_EQ(line(1202, 70, "CASTRO"), 0);
        // The fields the holding copy of the old program left behind travel too.
        rt::FileCursor c(file(H));
        // Clearing first leaves CODIGO as the only value set when get() looks the header up by
        // KeyCodigoRelation.
        c.rec().clear();
        c.rec().set(H.CODIGO, 1201);
        ASSERT_EQ(c.get(H.KeyCodigoRelation), 0);
        c.rec().set(H.NROCOMPVOLUNTARIOS, "0001-00000043");
        // These FECHA and PERIODO values are the ones the refused-header message in
        // AHeaderTheCopyRefusesIsNamedAndTheRemovalThenRefuses shows, as 02/04/2024 and 03/2024.
        c.rec().set(H.FECHA, rt::date(2024, 4, 2));
        c.rec().set(H.PERIODO, rt::date(2024, 3, 1));
        c.rec().set(H.CONCEPTO, "DIALISIS MARZO");
        c.rec().set(H.BY1, 1);
        ASSERT_EQ(c.put(), 0);
        // The snapshot is taken after the put, so every later comparison also checks these extra
        // fields.
        before = {all(H), all(L)};
    }
    // Reads every record of a file through a cursor in its default order until next() stops
    // returning 0; an empty file gives an empty vector, and the records are compared by value.
    std::vector<rt::Record> all(const rt::FileDef& def) {
        std::vector<rt::Record> out;
        rt::FileCursor c(file(def));
        c.setOrder();
        while (c.next() == 0) out.push_back(c.rec());
        return out;
    }
    // Collects the text of each message shown so far, in the order the station recorded them.
    std::vector<std::string> said() {
        std::vector<std::string> out;
        for (const auto& m : station.messages().shown()) out.push_back(m.text);
        return out;
    }
    // Each call to the returned Counter appends its number to `counted`, so a test sees the whole
    // sequence a step reported.
    InvoiceRebuild::Counter counting() {
        return [this](long n) { counted.push_back(n); };
    }

    // first holds the headers and second the lines; the case loop rebuilds it through SetUp.
    std::pair<std::vector<rt::Record>, std::vector<rt::Record>> before;
    // Grows across steps until a test clears it.
    std::vector<long> counted;
};

TEST_F(InvoiceRebuildTest, EveryHeaderAndLineComesBackWholeThroughTheThreeSteps) {
    InvoiceRebuild rebuild(station.folder());
    EXPECT_EQ(rebuild.transfer(counting()), StepEnd::Done);
    // The count starts at 0 for each file: 0..2 for the two headers, then 0..3 for the three
    // lines.
    EXPECT_EQ(counted, (std::vector<long>{0, 1, 2, 0, 1, 2, 3})) << "the lines count anew";
    EXPECT_TRUE(fs::exists(station.folder() / "TFacCab.tps"));
    EXPECT_TRUE(fs::exists(station.folder() / "TempFCue.tps"));
    EXPECT_EQ(all(H), before.first) << "the copy leaves the live files as they are";

    EXPECT_EQ(rebuild.removeLive(), StepEnd::Done);
    EXPECT_TRUE(all(H).empty());
    EXPECT_TRUE(all(L).empty());

    // Cleared so the recovery's sequence is checked on its own.
    counted.clear();
    EXPECT_EQ(rebuild.recover(counting()), StepEnd::Done);
    // A single running count: 2 headers plus 3 lines reach 5.
    EXPECT_EQ(counted, (std::vector<long>{0, 1, 2, 3, 4, 5})) << "headers and lines together";
    EXPECT_EQ(all(H), before.first);
    EXPECT_EQ(all(L), before.second);
    // Each of the three steps shows the same closing message once.
    EXPECT_EQ(said(), (std::vector<std::string>(3, "PROCESO FINALIZADO")));
}

TEST_F(InvoiceRebuildTest, EmptyInvoiceFilesGoThroughAndTheHoldingCopyOutlivesTheWindow) {
    // empty() returns 0 when it succeeds; the line file is emptied before the header file.
    ASSERT_EQ(file(L).empty(), 0);
    ASSERT_EQ(file(H).empty(), 0);
    {
        // The inner scope ends the rebuild object before the check that the holding file still
        // exists.
        InvoiceRebuild rebuild(station.folder());
        EXPECT_EQ(rebuild.transfer(counting()), StepEnd::Done);
        EXPECT_EQ(rebuild.recover(counting()), StepEnd::Done);
    }
    EXPECT_TRUE(all(H).empty());
    // Two messages, because only transfer and recover ran.
    EXPECT_EQ(said(), (std::vector<std::string>(2, "PROCESO FINALIZADO")));
    EXPECT_TRUE(fs::exists(station.folder() / "TFacCab.tps"));
}

// The steps pressed out of order: each refuses with its message and changes nothing.
TEST_F(InvoiceRebuildTest, AnOrderThatWouldLoseOrDoubleInvoicesIsRefused) {
    // Each case runs its earlier steps, then the step under test, which must stop without changing
    // the live files.
    const struct {
        const char* why;
        std::function<void(InvoiceRebuild&)> first;  // steps already pressed
        std::function<StepEnd(InvoiceRebuild&)> step;
        const char* message;  // the start of what it says
        bool liveWhole;       // the live files hold what they held at the start
    } cases[] = {
        {"removal without a copy", [](InvoiceRebuild&) {}, [](InvoiceRebuild& r) { return r.removeLive(); },
         "Los temporales no contienen la facturación", true},
        {"removal after an invoice was billed since the copy",
         [this](InvoiceRebuild& r) {
             (void)r.transfer([](long) {});
             // Adding a line after the copy makes the live files differ from the holding copy,
             // which is why this case has liveWhole false.
             ASSERT_EQ(line(1202, 5, "DIAZ"), 0);
         },
         [](InvoiceRebuild& r) { return r.removeLive(); }, "Los temporales no contienen la facturación", false},
        {"recovery into files that hold invoices", [](InvoiceRebuild& r) { (void)r.transfer([](long) {}); },
         [this](InvoiceRebuild& r) { return r.recover(counting()); }, "Los archivos de facturación contienen registros",
         true},
        {"a new copy of the emptied files over the only copy",
         [](InvoiceRebuild& r) {
             (void)r.transfer([](long) {});
             (void)r.removeLive();
         },
         [this](InvoiceRebuild& r) { return r.transfer(counting()); }, "Los archivos de facturación están vacíos",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        {
            InvoiceRebuild rebuild(station.folder());
            c.first(rebuild);
            // Snapshot taken after the earlier steps but before the refused one, so only the
            // refused step is judged.
            const auto live = std::make_pair(all(H), all(L));
            EXPECT_EQ(c.step(rebuild), StepEnd::Stopped);
            // rfind with position 0 is true only when the message starts with the expected text.
            EXPECT_EQ(station.messages().last().text.rfind(c.message, 0), 0u) << station.messages().last().text;
            EXPECT_EQ(std::make_pair(all(H), all(L)), live) << "nothing changed";
            if (c.liveWhole) {
                EXPECT_EQ(live, before);
            }
            // Whatever came first, the holding copy still gives every invoice back.
            if (all(H).empty()) {
                EXPECT_EQ(rebuild.recover(counting()), StepEnd::Done);
                EXPECT_EQ(all(H), before.first);
            }
        }
        // The next case starts from the same invoices and no holding copy.
        ASSERT_EQ(file(L).empty(), 0);
        ASSERT_EQ(file(H).empty(), 0);
        fs::remove(station.folder() / "TFacCab.tps");
        fs::remove(station.folder() / "TempFCue.tps");
        // Rebuilds the same invoices and takes a new snapshot, so each case starts alike.
        SetUp();
    }
}

TEST_F(InvoiceRebuildTest, AFailedAddWhileRecoveringLeavesTheFilesAsBeforeAndEndsTheWindow) {
    InvoiceRebuild rebuild(station.folder());
    ASSERT_EQ(rebuild.transfer(counting()), StepEnd::Done);
    ASSERT_EQ(rebuild.removeLive(), StepEnd::Done);
    // The third write to FacCue fails; with three lines to add back, that is the last one.
    station.storage().failWrite("FacCue", 3, rt::AccessDenied);  // the last line
    // Aborted is a separate result from the Stopped the order checks return.
    EXPECT_EQ(rebuild.recover(counting()), StepEnd::Aborted);
    EXPECT_EQ(station.messages().last().text, "Error al agregar Rgistro en CUERPO de Facturación .... ABORTANDO");
    EXPECT_TRUE(all(H).empty()) << "the headers added before the failure are undone";
    EXPECT_TRUE(all(L).empty());
    // The holding copy is still whole: a second press brings everything back.
    EXPECT_EQ(rebuild.recover(counting()), StepEnd::Done);
    EXPECT_EQ(all(L), before.second);
}

TEST_F(InvoiceRebuildTest, AHeaderTheCopyRefusesIsNamedAndTheRemovalThenRefuses) {
    InvoiceRebuild rebuild(station.folder());
    station.storage().failWrite("TEMPFactCab", 1, rt::AccessDenied);
    // A refused header is reported in a message, but the transfer still ends as Done.
    EXPECT_EQ(rebuild.transfer(counting()), StepEnd::Done);
    EXPECT_EQ(said().front(),
              "Error al agregar registro en Temporal CABEZAL DE FACTURACION: |FECHA: 02/04/2024|NRO COMPROBANTE: "
              "0001-00000042       |COBERTURA: 27|TFCB:Periodo: 03/2024");
    EXPECT_EQ(counted, (std::vector<long>{0, 1, 2, 0, 1, 2, 3})) << "the refused header is counted as read";
    // The holding copy is now short one header, so removal refuses and the live headers stay as in
    // `before`.
    EXPECT_EQ(rebuild.removeLive(), StepEnd::Stopped);
    EXPECT_EQ(all(H), before.first);
}

// The window as the administrator sees it: the steps listed, a button per step, the count
// of the records read, and "SALIR".
TEST_F(InvoiceRebuildTest, TheWindowListsItsStepsAndCountsTheRecordsRead) {
    // Logs on as administrator before the procedure window opens.
    testing_support::logOnAdministrator(true);
    QMdiArea area;
    area.resize(1366, 768);
    area.show();
    // Starting the procedure adds exactly one subwindow to the area.
    rt::startProcedure(&area, WINTRANSFACTURA);
    ASSERT_EQ(area.subWindowList().size(), 1);
    // QPointer becomes null once the widget is deleted, which the last check relies on.
    QPointer<QWidget> window = area.subWindowList().front()->widget();
    QStringList texts;
    for (auto* l : window->findChildren<QLabel*>()) texts << l->text();
    for (const char* t :
         {"Este Proceso hace lo siguiente:",
          "1. Transfiere Cabezal y Cuerpo de Exportación de Facturación a temporales. Boton TRANSFERIR "
          "A TEMPORAL.",
          "2. Eliminar los archivos:  FacCD13.tps y FacCabC.tps",
          "3. RECUPERAR DE LOS TEMPORALES LA INFORMACIÓN. Botón: RECUPERAR", "4. LISTO", "Registros Leídos: "})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Finds a button by exact caption and returns nullptr when none matches; note the trailing
    // space in the transfer caption.
    const auto button = [&](const char* caption) -> QPushButton* {
        for (auto* b : window->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption)) return b;
        return nullptr;
    };
    for (const char* caption : {"TRANSFERIR A TEMPORAL ", "Eliminar: FacCD13.tps y FacCabC.tps", "RECUPERAR", "SALIR"})
        ASSERT_NE(button(caption), nullptr) << caption;
    button("TRANSFERIR A TEMPORAL ")->click();
    EXPECT_EQ(station.messages().last().text, "PROCESO FINALIZADO");
    bool counted = false;
    // "3" is the last count the transfer reports for the lines (0..3).
    for (auto* l : window->findChildren<QLabel*>()) counted = counted || l->text() == "3";
    EXPECT_TRUE(counted) << "the lines read";
    // The screenshot is saved only when the environment variable is set.
    if (const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR"))
        area.grab().save(QString::fromStdString((fs::path(dir) / "wintransfactura.png").string()));
    button("SALIR")->click();
    // Runs the pending deferred deletions so that closing through SALIR actually destroys the
    // window before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
