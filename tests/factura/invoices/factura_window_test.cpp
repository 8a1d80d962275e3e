// FACTURA as a whole: the entry refused without the door or a fiscal year, the window open
// offscreen over a few invoices, the lines following the highlighted header, the filter
// buttons and an annulment through the window's own button.
#include <gtest/gtest.h>

#include <filesystem>

#include "factura/invoices/factura_logic.h"
#include "factura/procedures.h"
#include "factura/reports/billing_reports.h"
#include "factura/run/billing_prompts.h"
#include "factura/run/engines.h"
#include "records/parametros.h"
#include "shared/procedures/procedure_registry.h"
#include "factura/support/billing_folder.h"
#include "matriz/insurers/accounting_files.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "records/ctsvi.h"
#include "records/mutuales.h"
#include "records/pac_complementos.h"
#include "records/pract_indicadas_op.h"
#include "records/svi_traditum.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include "factura/invoices/factura_view.h"
#include "support/qt_environment.h"
#include "window_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace factura::invoices;
namespace fs = std::filesystem;

// The date each test hands to open() as today; the invoices below are dated the 5th of the same
// month and bill the month before.
const long kToday = rt::date(2024, 11, 20);

// Fixture with two coverages and four invoices of centre 12. logic() builds a window whose door
// check answers allowed, whose run driver notes the run kind, and whose hand-overs are noted in
// handedOn.
class FacturaWindow : public testing_support::BillingFolder {
protected:
    const rec::FactCabFile& F = rec::FactCab();
    // What the door check answers. NoDoorOrNoFiscalYearOpensNothing sets it to false to see open()
    // refuse.
    bool allowed = true;
    // Names the window hands over to, in order. The last test checks them against the procedure
    // registry.
    std::vector<std::string> handedOn;
    // Kinds of run the driver received, one entry per run.
    std::vector<RunKind> runs;

    // Cuenta is 12 to match the centre each header is written with, so the window lists these
    // invoices.
    void SetUp() override {
        GLO::Cuenta = 12;
        GLO::PathArchivos = station.folder().string();
        GLO::PathSCont.clear();
        // The coverage names the header list shows, such as "PAMI - INSSJP" in the first row.
        auto& m = open.take(file(rec::Mutuales()));
        for (auto [code, name] : {std::pair{27, "PAMI - INSSJP"}, std::pair{5701, "MSP SALTA"}}) {
            // Cleared before each record, so no field of the first coverage is carried into the
            // second.
            m.rec().clear();
            m.rec().set(rec::Mutuales().CODIGO, code);
            m.rec().set(rec::Mutuales().NOMBRE, name);
            ASSERT_EQ(m.add(), 0);
        }
        testing_support::presentationsAndCentre(*this);
        invoice(1201, 27, 1, "000100000123", {{"GARCIA, ANA", 45210.5, 13}, {"PEREZ, JUAN", 47800, 14}});
        // Presentation 2, which AfterARunTheListShowsTheRunsInvoiceAndTheFilterSaysWhy takes as
        // complement 1 of 5701.
        invoice(1202, 5701, 2, "000100000124", {{"LOPEZ, MARIA", 12400.25, 12}});
        // Presentations 90 and 91 keep 1203 and 1204 out of a filter on the original presentation,
        // while a filter on every presentation of 27 still finds them.
        invoice(1203, 27, 90, "", {{"SOSA, LUIS", 8300, 3}});
        invoice(1204, 27, 91, "000100000126", {{"DIAZ, ROSA", 2100, 1}});
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        GLO::PathArchivos.clear();
        BillingFolder::TearDown();
    }
    struct Line {
        const char* name;
        double amount;
        int sessions;
    };
    // Writes each line first while summing the amounts, then the header with that sum as its
    // total. For example, two lines of 45210.5 and 47800 give a total of 93010.5 and TOTALCAPITAS
    // 2.
    void invoice(int code, int coverage, int pres, const char* voucher, std::vector<Line> lines) {
        double sum = 0;
        auto& l = file(rec::FacCue());
        for (const Line& x : lines) {
            // line() must succeed first; the fields set below then go onto the record in the
            // cursor, and put() stores them.
            ASSERT_EQ(line(code, x.amount, x.name), 0);
            l.rec().set(rec::FacCue().SESIONES, x.sessions);
            l.rec().set(rec::FacCue().CODIGOMUTUAL, coverage);
            l.rec().set(rec::FacCue().PRESENTACION, pres);
            l.rec().set(rec::FacCue().TIPODIALISIS, 2);
            l.rec().set(rec::FacCue().ESTADOPACIENTE, 1);
            l.rec().set(rec::FacCue().FACTURA, 1);
            ASSERT_EQ(l.put(), 0);
            sum += x.amount;
        }
        // Account 12 is the same value as GLO::Cuenta in SetUp.
        ASSERT_EQ(header(code, 12, coverage, sum, voucher), 0);
        auto& h = file(F);
        h.rec().set(F.PERIODO, rt::date(2024, 10, 1));
        h.rec().set(F.FECHA, rt::date(2024, 11, 5));
        h.rec().set(F.PRESENTACION, pres);
        h.rec().set(F.TIPOCOMPROBANTE, 1);
        // Only invoice 1201 gets ENVIADO 2; every other invoice gets 1.
        h.rec().set(F.ENVIADO, code == 1201 ? 2 : 1);
        h.rec().set(F.TOTALCAPITAS, rt::Decimal(int(lines.size())));
        h.rec().set(F.CONCEPTO, "Prestaciones de diálisis del periodo");
        ASSERT_EQ(h.put(), 0);
    }
    // Each call gives a new logic over the same fixture state, so a test can flip allowed between
    // two calls to open().
    std::unique_ptr<FacturaLogic> logic() {
        return std::make_unique<FacturaLogic>([this](short, long) { return allowed; },
                                              [this](RunKind k, const factura::RunContext& r) {
                                                  runs.push_back(k);
                                                  // Every run leaves 22 in the presentation value,
                                                  // which the window reads back once the run ends.
                                                  r.vars.pres = 22;
                                              },
                                              [this](const std::string& name) { handedOn.push_back(name); },
                                              factura::plainRunWindows());
    }
};

// Generating without a coverage asks for one. With coverage 27 but no period, the acute run asks
// for the period. Neither refusal closes the window.
TEST_F(FacturaWindow, RunButtonsReachTheFrameDriversWithTheWindowsValues) {
    FacturaLogic f([](short, long) { return true; }, frameDrivers(), [](const std::string&) {},
                   factura::plainRunWindows());
    ASSERT_TRUE(f.open(kToday));
    // The header list needs a page size and an opened window before any button reads its rows.
    f.headers().setPageSize(10);
    f.headers().windowOpened();
    f.press(BVerTodos);
    EXPECT_TRUE(f.presentationChosen("A - Presentación Original"));
    f.press(BGenera);
    EXPECT_EQ(station.messages().last().text, "Ingrese la mutual a facturar ");
    f.filter().coverage = 27;
    f.press(BAgudos);
    EXPECT_EQ(station.messages().last().text, "Ingrese el periodo que desea facturar");
    EXPECT_FALSE(f.closing());
}

// A run's progress notices reach the window's own dialogs, in their place among its messages:
// the 5701 hand-over's before its procedure says anything, the patient's as the run asks.
TEST_F(FacturaWindow, ARunsProgressNoticesReachTheWindowsDialogs) {
    // Each notice is stamped with how many messages had been shown before it, so the test checks
    // where it falls among the message boxes.
    struct Dialogs : factura::RunWindows {
        testing_support::Station* station = nullptr;
        std::vector<std::string> shown;  // each with the messages shown before it
        void note(const std::string& what) {
            shown.push_back(what + " @" + std::to_string(station->messages().shown().size()));
        }
        void WINFACTURANDO(const std::string& text) override { note("WINFACTURANDO " + text); }
        void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) override {
            note("WINFACTURANDOPACIENTE " + factura::billingPatientText(affiliate, name, kind));
        }
        void WINCOMPGENERADO() override { note("WINCOMPGENERADO"); }
    } dialogs;
    // Must be set before the run starts, because note() reads the station's messages.
    dialogs.station = &station;
    FacturaLogic f([](short, long) { return true; },
                   [](RunKind, const factura::RunContext& r) {
                       r.vars.coverage = 5701;
                       r.vars.period = rt::date(2024, 10, 1);
                       // The 5701 procedure runs with the window's dialogs, so its notices go
                       // through the same Dialogs as the driver's own.
                       r.engines.run("EJECUTAFACTMSP_DIALISIS", r.vars, &r.windows);
                       r.windows.WINFACTURANDOPACIENTE(1234, "GARCIA, ANA   ", 1);
                       r.vars.pres = 22;
                   },
                   [](const std::string&) {}, dialogs);
    ASSERT_TRUE(f.open(kToday));
    f.press(BGenera);
    // The hand-over notice comes before any message (@0). The complement notice and the patient
    // notice both follow the single message shown in between.
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{
                                 "WINFACTURANDO FACTURANDO PRESENTACIÓN ORIGINAL... @0",
                                 "WINCOMPGENERADO @1",
                                 "WINFACTURANDOPACIENTE Facturando Paciente: 1234 - GARCIA, ANA - MÓDULO -  @1",
                             }));
    EXPECT_EQ(station.messages().last().text, "SIN AFILIADOS PARA FACTURAR");
}

// The runs read these through the window: closed, a complement finds no ticked patient and
// the order and SVI checks find nothing.
TEST_F(FacturaWindow, KeepsOpenTheFilesTheRunsReadThroughIt) {
    // Each of these files must be closed before the logic exists, open while it lives and closed
    // again once it is destroyed. The inner block below ends that lifetime.
    const rt::FileDef* read[] = {&rec::PacComplementos(), &rec::PractIndicadasOP(), &rec::AliasPracIndic(),
                                 &rec::Ctsvi(), &rec::SviTraditum()};
    for (const rt::FileDef* def : read) ASSERT_FALSE(rt::fileOf(*def).isOpen()) << def->name();
    {
        FacturaLogic f([](short, long) { return true; }, frameDrivers(), [](const std::string&) {},
                       factura::plainRunWindows());
        ASSERT_TRUE(f.open(kToday));
        for (const rt::FileDef* def : read) EXPECT_TRUE(rt::fileOf(*def).isOpen()) << def->name();
    }
    for (const rt::FileDef* def : read) EXPECT_FALSE(rt::fileOf(*def).isOpen()) << def->name();
}

// asked records every door and request the window checks, so the test can see that the delete went
// through the lines door.
TEST_F(FacturaWindow, ALineDeletedFromTheListTakesItsShareOfTheTotalWithIt) {
    std::vector<std::pair<short, long>> asked;
    FacturaLogic f([&](short door, long request) { return asked.emplace_back(door, request), true; }, frameDrivers(),
                   [](const std::string&) {}, factura::plainRunWindows());
    ASSERT_TRUE(f.open(kToday));
    f.headers().setPageSize(10);
    f.lines().setPageSize(10);
    f.headers().windowOpened();
    f.lines().windowOpened();
    f.followHeader();
    ASSERT_EQ(f.lines().rows().size(), 2u);
    f.lines().rowChosen(2);
    // Answers are queued in the order the delete asks: first its warning, then the confirmation.
    station.messages().answer(rt::ButtonIgnore);  // "Continuar"
    station.messages().answer(rt::ButtonOk);
    f.lines().key(sh::browse::ListKey::Delete);
    f.refresh();
    EXPECT_EQ(asked.back(), (std::pair<short, long>{kLinesDoor, glo::DeleteRecord}));
    EXPECT_EQ(f.lines().rows().size(), 1u);
    EXPECT_DOUBLE_EQ(f.total(), 45210.5);
    // The stored header must carry the new total as well, not only the window's figure, so it is
    // read back by its code.
    rt::FileCursor h(file(F));
    h.rec().set(F.CODIGO, 1201);
    ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
    EXPECT_DOUBLE_EQ(h.rec().getReal(F.TOTAL), 45210.5);
    // After the delete, BY1 on the stored header is expected to read 1.
    EXPECT_EQ(h.rec().getLong(F.BY1), 1);
}

// The window follows every step with followHeader(), never with a refresh of its own: the
// header's "Facturado" and the "Total:" must show the line form's change at once.
TEST_F(FacturaWindow, ALineEditShowsTheNewTotalsWithoutAFilter) {
    // Same delete as the test above, but only followHeader() runs afterwards, with no refresh() at
    // all.
    FacturaLogic f([](short, long) { return true; }, frameDrivers(), [](const std::string&) {},
                   factura::plainRunWindows());
    ASSERT_TRUE(f.open(kToday));
    f.headers().setPageSize(10);
    f.lines().setPageSize(10);
    f.headers().windowOpened();
    f.lines().windowOpened();
    f.followHeader();
    const auto billed = [&] {
        // current() counts from 1, so the row index is one less.
        const auto& row = f.headers().rows().at(std::size_t(f.headers().current() - 1));
        return row.record.getReal(F.TOTAL);
    };
    ASSERT_DOUBLE_EQ(billed(), 93010.5);
    ASSERT_DOUBLE_EQ(f.total(), 93010.5);
    f.lines().rowChosen(2);
    station.messages().answer(rt::ButtonIgnore);  // "Continuar"
    station.messages().answer(rt::ButtonOk);
    f.lines().key(sh::browse::ListKey::Delete);
    f.followHeader();
    EXPECT_DOUBLE_EQ(f.total(), 45210.5);
    EXPECT_DOUBLE_EQ(billed(), 45210.5);
}

// Both refusals must leave no EXPWEB folder behind, because open() makes that folder only after
// passing the door and the fiscal-year check.
TEST_F(FacturaWindow, NoDoorOrNoFiscalYearOpensNothing) {
    allowed = false;
    GlobalResponse = 0;
    EXPECT_FALSE(logic()->open(kToday));
    // A refused door leaves the cancelled response in GlobalResponse, which is set to 0 just
    // before so the change shows.
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_FALSE(fs::exists(station.folder() / "EXPWEB"));

    allowed = true;
    const fs::path acct = station.folder() / "contable";
    fs::create_directories(acct / "Grales" / "Principa");
    GLO::PathSCont = acct.string();
    // An empty fiscal-years file exists here but holds no year, so open() fails with the
    // no-fiscal-year message and not for a missing file.
    GLO::Ejercis = (acct / "Grales" / "Ejercis.tps").string();
    rt::DataFile& years = file(rec::Ejercicios());
    years.setName(GLO::Ejercis);
    ASSERT_EQ(years.create(), 0);
    EXPECT_FALSE(logic()->open(kToday));
    EXPECT_EQ(station.messages().last().text, matriz::insurers::kNoFiscalYear);
    EXPECT_FALSE(fs::exists(station.folder() / "EXPWEB"));
    // TearDown does not clear PathSCont, so it is cleared here.
    GLO::PathSCont.clear();
}

// Opening with the door allowed creates EXPWEB. The view then shows all four invoices, with the
// first one's two lines and total.
TEST_F(FacturaWindow, OpensOverTheCentresInvoicesAndTheLinesFollowTheHighlightedOne) {
    auto l = logic();
    ASSERT_TRUE(l->open(kToday));
    EXPECT_TRUE(fs::is_directory(station.folder() / "EXPWEB"));
    auto* view = new FacturaView(std::move(l));
    view->show();
    QApplication::processEvents();
    ASSERT_TRUE(view->hasOpened());
    FacturaLogic& f = view->logic();

    EXPECT_EQ(view->headerList()->rowCount(), 4);
    EXPECT_EQ(view->headerList()->item(0, HMutual)->text().toStdString(), "PAMI - INSSJP");
    EXPECT_EQ(view->headerList()->item(2, HMes)->foreground().color(), QColor("#0000FF"));
    EXPECT_EQ(view->lineList()->rowCount(), 2) << "the first invoice's lines";
    EXPECT_EQ(view->lineList()->item(1, LSesiones)->foreground().color(), QColor("#FF0000"));
    // The total is shown with thousands separators and two decimals.
    EXPECT_EQ(view->totalText()->text().trimmed().toStdString(), "93,010.50");
    // Every invoice is listed, and the filter says so.
    EXPECT_EQ(view->coverageEntry()->text().trimmed().toStdString(), "");
    EXPECT_EQ(view->periodEntry()->text().trimmed().toStdString(), "");
    EXPECT_EQ(view->presentationList()->currentText().toStdString(), "Z - Todos");

    // Another invoice highlighted: its lines and total.
    f.headers().rowChosen(2);
    // Row 2 is invoice 1202, with one line of 12400.25.
    f.followHeader();
    EXPECT_EQ(f.lines().rows().size(), 1u);
    EXPECT_DOUBLE_EQ(f.total(), 12400.25);

    // "Filtrar" with a coverage and the original presentation.
    f.filter().coverage = 27;
    EXPECT_TRUE(f.presentationChosen("A - Presentación Original"));
    view->button(BFiltrar)->click();
    // Only 1201 matches coverage 27 on the original presentation. 1203 and 1204 carry
    // presentations 90 and 91.
    EXPECT_EQ(view->headerList()->rowCount(), 1);
    view->button(BVerTodos)->click();
    EXPECT_EQ(view->headerList()->rowCount(), 4);
    EXPECT_EQ(view->presentationList()->currentText().toStdString(), "Z - Todos");
    // A look at the window as the clerk sees it, when asked for.
    if (const char* shot = std::getenv("TARVIO_SCREENSHOT")) {
        f.headers().rowChosen(1);
        f.followHeader();
        f.lines().rowChosen(2);
        view->resize(1280, 720);
        QApplication::processEvents();
        view->grab().save(QString::fromUtf8(shot));
    }

    // A run hands over with the window's values and shows what it billed.
    view->button(BGenera)->click();
    // One click gives exactly one run, of the original kind.
    EXPECT_EQ(runs, std::vector<RunKind>{RunKind::Original});

    // Annul the highlighted invoice through its button.
    f.headers().rowChosen(1);
    // Three answers are queued for the annulment's three questions, in the order they are asked.
    station.messages().answer(rt::ButtonAbort);
    station.messages().answer(rt::ButtonYes);
    station.messages().answer(rt::ButtonYes);
    view->button(BAnular)->click();
    EXPECT_EQ(view->headerList()->item(0, HEstado)->text().trimmed().toStdString(), "Anulada");
    // In sight as the window opens, without scrolling right.
    QTableWidget* headers = view->headerList();
    EXPECT_LE(headers->columnViewportPosition(HEstado) + headers->columnWidth(HEstado), headers->viewport()->width());
    EXPECT_LE(view->width(), 1366);
    // The annulled invoice shows no lines.
    EXPECT_EQ(view->lineList()->rowCount(), 0);

    view->button(BReportes)->click();
    // Reports on an annulled invoice stop with this notice.
    EXPECT_EQ(station.messages().last().text, "FACTURA ANULADA...");
    view->button(BSalir)->click();
    EXPECT_TRUE(view->hasClosed());
    delete view;
}

// After a run the list holds what the filter shows: the run's coverage, month and
// presentation, with the invoice it added highlighted, whatever the list held before.
TEST_F(FacturaWindow, AfterARunTheListShowsTheRunsInvoiceAndTheFilterSaysWhy) {
    // The driver writes invoice 1205 itself and names it as the run's addition. The window must
    // then list by the run's values instead of the filter set before.
    const long october = rt::date(2024, 10, 1);
    FacturaLogic f([](short, long) { return true; },
                   [&](RunKind, const factura::RunContext& r) {
                       r.vars.coverage = 5701;
                       r.vars.period = october;
                       invoice(1205, 5701, 1, "", {{"VERA, IVAN", 500, 12}});
                       r.vars.addedInvoice = 1205;
                       r.windows.refresh();
                   },
                   [](const std::string&) {}, factura::plainRunWindows());
    ASSERT_TRUE(f.open(kToday));
    f.headers().setPageSize(10);
    f.headers().windowOpened();
    f.followHeader();
    f.filter().coverage = 27;
    EXPECT_TRUE(f.presentationChosen("A - Presentación Original"));
    f.press(BFiltrar);
    ASSERT_EQ(f.headers().rows().size(), 1u);

    f.press(BGenera);
    // The filter takes the run's coverage and period but keeps the original presentation, so 1202
    // on presentation 2 stays out.
    EXPECT_EQ(f.filter().coverage, 5701);
    EXPECT_EQ(f.filter().period, october);
    EXPECT_EQ(f.filter().presText, "A - Presentación Original");
    EXPECT_EQ(f.coverageName(), "MSP SALTA");
    std::vector<long> listed;
    for (const auto& row : f.headers().rows()) listed.push_back(long(row.record.getLong(F.CODIGO)));
    EXPECT_EQ(listed, std::vector<long>{1205}) << "1202 is complement 1 of 5701";
    // The invoice the run added is the highlighted one, and its single line follows it.
    EXPECT_EQ(f.headers().highlighted(F.CODIGO), "1205");
    EXPECT_EQ(f.lines().rows().size(), 1u) << "the lines of the invoice billed";

    // A run that adds nothing lists what its values say, acute invoices among every presentation.
    FacturaLogic g([](short, long) { return true; },
                   [&](RunKind, const factura::RunContext& r) {
                       // No invoice is added here, so the list follows the run's coverage 27 and
                       // presentation 22 alone. It shows 1201, 1203 and 1204.
                       r.vars.coverage = 27;
                       r.vars.pres = 22;
                   },
                   [](const std::string&) {}, factura::plainRunWindows());
    ASSERT_TRUE(g.open(kToday));
    g.headers().setPageSize(10);
    g.headers().windowOpened();
    g.press(BGenera);
    EXPECT_EQ(g.filter().coverage, 27);
    EXPECT_EQ(g.headers().rows().size(), 3u) << "27's original, acute and consultations invoices";
}

// Until every menu item and button is walked through the real frame, this shows that no
// button of the billing window hands over to a name the library does not hold (which
// would answer "Procedimiento no definido").
TEST_F(FacturaWindow, EveryButtonHandsOverToAProcedureTheLibraryHolds) {
    // Walks the header buttons over every row, once with web transfer off and once with it on, so
    // both export branches hand over.
    auto f = logic();
    ASSERT_TRUE(f->open(kToday));
    f->headers().setPageSize(10);
    f->headers().windowOpened();
    const auto& P = rec::Parametros();
    auto& par = open.take(file(P));
    par.rec().clear();
    // A parameters record for centre 12, whose web-transfer field the loop below rewrites.
    par.rec().set(P.CODIGO, 1.0);
    par.rec().set(P.CENTRO, 12);
    ASSERT_EQ(par.add(), 0);
    for (double web : {0.0, 1.0}) {
        par.rec().set(P.TRANSFERENCIAWEB, web);
        ASSERT_EQ(par.put(), 0);
        for (int row = 1; row <= 4; ++row) {
            f->headers().rowChosen(row);
            // Every question takes its default answer.
            for (HeaderButton b : {BExportar, BReportes, BPreEmulacion, BVigenciaOps, BUltimoSvi}) f->press(b);
            // Change on the header list is pressed as well, so the edit hand-over is among the
            // names.
            f->headers().press(sh::browse::Button::Change);
        }
    }
    ASSERT_FALSE(f->closing());
    sh::ProcedureRegistry registry;
    factura::registerProcedures(registry);
    // A handed-over name passes if the registry holds it, if it is an invoice report, or if it is
    // WINCHOICEREPORT.
    for (const std::string& name : handedOn)
        EXPECT_TRUE(registry.has(name) || factura::reports::invoiceReports().contains(name) || name == "WINCHOICEREPORT")
            << name;
    // Each of these names must have been handed over at least once during the walk above.
    for (const char* name : {"VERIFICAOPSVINCULADAS", "UPDATEFACTURA", "WINEXPORTAR", "WINEXPORTARWEB",
                             "WINEXPCONSULTASWEB", "SOLOPREEMULACION", "ANEXO4CONSULTAS"})
        EXPECT_NE(std::find(handedOn.begin(), handedOn.end(), name), handedOn.end()) << name;
}

}  // namespace
