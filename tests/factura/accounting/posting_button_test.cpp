// "  Contabilizar" in the billing window: only a user holding the posting door sees it, and
// the posting itself asks the door again; such a user posts an invoice whole or by parts,
// and a row the accounting side refuses leaves both folders as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/invoice_posting.h"
#include "factura/accounting/part_window.h"
#include "factura/accounting/part_posting.h"
#include "factura/accounting/posting_start.h"
#include "matriz/insurers/accounting_standin.h"
#include "factura/invoices/factura_logic.h"
#include "factura/invoices/window_rows.h"
#include "factura/run/run_windows.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "companions/global/logon.h"
#include "records/users.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include "factura/invoices/factura_view.h"
#include "support/qt_environment.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace factura::accounting;
using factura::invoices::FacturaLogic;

class PostingButton : public testing_support::AccountingFolder {
public:
    const rec::FactCabFile& F = rec::FactCab();
    std::vector<Family> partWindows;
    int partChoice = 1;  // what the clerk chooses in the per-part window

    void SetUp() override {
        testing_support::presentationsAndCentre(*this);
        door(factura::invoices::kBillingDoor, true);
        centreParameters(27, "PAMI");
        coverageBlock(27, "PAMI", 7);
        // Their second lines bill transport: by parts each is a sale of its own.
        for (auto [code, voucher] : {std::pair{1201L, "000100000345"}, std::pair{1202L, "000100000346"}}) {
            invoice(code, 27, {60, 40}, voucher);
            rt::DataFile& l = file(rec::FacCue());
            l.rec().set(rec::FacCue().FACTURA, 3);
            ASSERT_EQ(l.put(), 0);
        }
    }

    std::unique_ptr<FacturaLogic> window() {
        auto w = std::make_unique<FacturaLogic>(factura::invoices::userRights(),
                                                [](factura::invoices::RunKind, const factura::RunContext&) {},
                                                [](const std::string&) {}, factura::plainRunWindows());
        w->setPostingWindows(windows);
        w->setPartWindow([this](Family family, long code, short coverage) {
            partWindows.push_back(family);
            EXPECT_TRUE(acceptChoice(family, code, coverage, partChoice, kYear, windows));
        });
        if (!w->open(rt::date(2024, 3, 20))) ADD_FAILURE() << "the window did not open";
        w->headers().setPageSize(10);
        w->headers().windowOpened();
        return w;
    }
    // The user logged on given or refused `number`.
    void door(short number, bool held) {
        const auto& A = rec::Access_();
        rt::DataFile& access = file(A);
        sh::OpenFiles open{&access};
        access.rec().clear();
        access.rec().set(A.USERNO, glo::currentUserNumber());
        access.rec().set(A.DOORNO, number);
        ASSERT_EQ(held ? access.add() : access.get(A.U_D_Key) == 0 ? access.erase() : -1, 0);
    }
    long postedMark(long code) {
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, code);
        return c.get(F.KeyCodigoRelation) == 0 ? long(c.rec().getLong(F.BY2)) : -1;
    }
};

TEST_F(PostingButton, WithoutTheDoorThereIsNoButtonAndNoPosting) {
    door(factura::invoices::kPostingDoor, false);
    const std::string before = everything();
    {
        auto* view = new factura::invoices::FacturaView(window());
        view->show();
        QApplication::processEvents();
        EXPECT_FALSE(view->button(factura::invoices::BContabilizar)->isVisible());
        EXPECT_FALSE(view->logic().postingShown());
        view->logic().press(factura::invoices::BContabilizar);
        delete view;
    }
    // Reached all the same, the posting asks the door itself.
    file(F).rec().clear();
    file(F).rec().set(F.CODIGO, 1201);
    CONTABILIZARFACTURA(windows, rt::date(2024, 3, 20));
    EXPECT_FALSE(postInvoice(windows, kYear));
    EXPECT_EQ(postParts(Family::Resto, 1201, 27, 2, kYear, windows), PartsEnd::Ended);
    EXPECT_TRUE(station.messages().shown().empty());
    EXPECT_EQ(everything(), before);
}

TEST_F(PostingButton, TheClerkPostsTheInvoiceWholeOrByParts) {
    auto* view = new factura::invoices::FacturaView(window());
    view->show();
    QApplication::processEvents();
    EXPECT_TRUE(view->button(factura::invoices::BContabilizar)->isVisible());

    // Whole: one sale of the invoice's total, the header marked.
    station.messages().answer(rt::ButtonAbort);  // "FACTURA COMPLETA"
    station.messages().answer(rt::ButtonYes);
    view->button(factura::invoices::BContabilizar)->click();
    EXPECT_EQ(station.messages().shown().at(0).text, kAskWholeOrParts);
    auto sales = rows(rec::Ventas());
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_DOUBLE_EQ(sales[0].getReal(rec::Ventas().NETOG), 100);
    EXPECT_EQ(postedMark(1201), 1);
    EXPECT_EQ(postedMark(1202), 0);
    EXPECT_TRUE(partWindows.empty());

    // By parts (a PAMI invoice goes to WINRESTO): modules and transport, each a sale.
    const auto& headers = view->logic().headers().rows();
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (headers[i].record.getLong(F.CODIGO) == 1202) view->logic().headers().rowChosen(int(i) + 1);
    station.messages().answer(rt::ButtonRetry);  // "POR PARTES"
    view->button(factura::invoices::BContabilizar)->click();
    EXPECT_EQ(partWindows, std::vector<Family>{Family::Resto});
    sales = rows(rec::Ventas());
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_DOUBLE_EQ(sales[1].getReal(rec::Ventas().NETOG), 60);
    EXPECT_DOUBLE_EQ(sales[2].getReal(rec::Ventas().NETOG), 40);
    EXPECT_EQ(windows.partNotices, (std::vector<std::string>{"Módulos", "Traslados"}));
    EXPECT_EQ(station.messages().last().text, kPartsDone);
    EXPECT_EQ(postedMark(1202), 1);

    // Cancelled: nothing more.
    station.messages().answer(rt::ButtonIgnore);
    view->button(factura::invoices::BContabilizar)->click();
    EXPECT_EQ(rows(rec::Ventas()).size(), 3u);
    EXPECT_FALSE(view->hasClosed());
    delete view;
}

TEST_F(PostingButton, ARowTheAccountingSideRefusesLeavesBothFoldersAsTheyWere) {
    const std::string before = everything();
    for (int answer : {rt::ButtonAbort, rt::ButtonRetry}) {
        SCOPED_TRACE(answer == rt::ButtonAbort ? "whole" : "by parts");
        auto w = window();
        station.messages().answer(answer);
        if (answer == rt::ButtonAbort) station.messages().answer(rt::ButtonYes);
        station.storage().failWrite("Ventas", 1, 90);
        w->press(factura::invoices::BContabilizar);
        station.storage().clearFaults();
        EXPECT_EQ(station.messages().last().text,
                  "Probablemente la Factura Tipo: FCA Nro.: 0001-00000345 YA LA POSEE REGISTRADA");
        EXPECT_FALSE(station.storage().inTransaction());
        EXPECT_EQ(everything(), before);
        // A whole posting that fails ends the billing window; a part ends its own window.
        EXPECT_EQ(w->closing(), answer == rt::ButtonAbort);
    }
}

// "POR PARTES" hands the invoice to its coverage's own per-part window, whose choice of
// one sale posts it: APROSS to WINIPAM, the federal programme (2728 of type 7, any type 9)
// to WINPROFE, every other coverage to WINRESTO.
TEST_F(PostingButton, ByPartsEachCoverageReachesItsOwnWindow) {
    // The per-part windows look for the fiscal year of the real day.
    const auto& EJE1 = rec::Ejercicios();
    ASSERT_EQ(add(EJE1,
                  [&](rt::Record& r) {
                      r.set(EJE1.NroEjercicio, double(kYear));
                      r.set(EJE1.FechaDesde, rt::date(2024, 1, 1));
                      r.set(EJE1.FechaHasta, rt::today() + 400);
                      r.set(EJE1.VigenteHasta, rt::today() + 400);
                  }),
              0);
    const struct {
        int coverage, billingType;
        long invoice;
        Family family;
    } routes[] = {{52, 3, 1301, Family::Apross},
                  {2728, 7, 1302, Family::Profe},
                  {5360, 9, 1303, Family::Profe},
                  {27, 7, 1201, Family::Resto}};
    for (const auto& r : routes) {
        if (r.coverage != 27) {
            coverageBlock(r.coverage, "COBERTURA", r.billingType);
            invoice(r.invoice, r.coverage, {80, 20}, "00010000" + std::to_string(r.invoice));
        }
    }
    for (const auto& r : routes) {
        SCOPED_TRACE(r.coverage);
        auto w = window();
        w->setPartWindow(partWindow);  // the real windows, as the button has them
        const auto& headers = w->headers().rows();
        for (std::size_t i = 0; i < headers.size(); ++i)
            if (headers[i].record.getLong(F.CODIGO) == r.invoice) w->headers().rowChosen(int(i) + 1);
        const std::size_t sales = rows(rec::Ventas()).size();
        std::vector<std::string> radios;
        testing_support::whenModal([&](QWidget& choice) {
            EXPECT_EQ(choice.windowTitle(), "CONTABILIZAR ...");
            const auto found = choice.findChildren<QRadioButton*>();
            for (auto* b : found) radios.push_back(b->text().toStdString());
            ASSERT_EQ(found.size(), 2);
            found[1]->click();  // one sale for the invoice
            // The part's notice, closed without waiting out its three seconds.
            testing_support::whenModal([](QWidget& notice) { static_cast<QDialog&>(notice).done(QDialog::Accepted); });
            testing_support::press(choice, "Aceptar");
        });
        station.messages().answer(rt::ButtonRetry);  // "POR PARTES"
        w->press(factura::invoices::BContabilizar);
        const ChoiceTexts& texts = choiceTexts(r.family);
        EXPECT_EQ(radios, (std::vector<std::string>{texts.separate, texts.single}));
        EXPECT_EQ(rows(rec::Ventas()).size(), sales + 1) << station.messages().last().text;
        EXPECT_EQ(station.messages().last().text, kPartsDone);
        EXPECT_EQ(postedMark(r.invoice), 1);
    }
}

// A folder named in the parameters that holds no accounting system leaves the billing window
// working; "Contabilizar" says so and offers this system's least one, which is made only
// on the clerk's word and then leads on to the posting.
TEST_F(PostingButton, AFolderWithoutTheAccountingSystemLeavesBillingWorking) {
    const std::filesystem::path empty = accounting.path() / "nuevo";
    std::filesystem::create_directories(empty);
    GLO::PathSCont = empty.string();
    auto w = window();
    ASSERT_FALSE(w->closing());
    const std::string offer = "No se encuentra el sistema contable en:|" + empty.string() +
                              "||Desea crear allí un sistema contable mínimo (ejercicio 2024, Terceros, Cuentas y "
                              "Comprobantes) ?";
    station.messages().answer(rt::ButtonNo);
    w->press(factura::invoices::BContabilizar);
    EXPECT_EQ(station.messages().last().text, offer);
    EXPECT_TRUE(std::filesystem::is_empty(empty));

    station.messages().answer(rt::ButtonYes);
    w->press(factura::invoices::BContabilizar);
    EXPECT_TRUE(std::filesystem::exists(empty / matriz::insurers::kStandInMark));
    EXPECT_EQ(station.messages().last().text.rfind("Sistema contable mínimo creado en:", 0), 0u);

    // Made, the posting goes on to its question.
    station.messages().answer(rt::ButtonIgnore);  // "CANCELAR"
    w->press(factura::invoices::BContabilizar);
    EXPECT_EQ(station.messages().last().text, kAskWholeOrParts);
    EXPECT_EQ(postedMark(1201), 0);
    EXPECT_FALSE(w->closing());
}

}  // namespace
