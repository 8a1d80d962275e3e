// The billing window's actions on the highlighted invoice: annul and delete with their
// questions, rights and transaction; line writes that carry the header's total with them;
// EXPWEB emptied in place; the dialysis report after Aux1 is emptied; and the actions of
// other subsystems handed over by name.
#include "factura/invoices/invoice_actions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "factura/support/billing_folder.h"
#include "records/aux1.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"

namespace {

using namespace factura::invoices;
namespace fs = std::filesystem;

// Records every rights check and every procedure name handed on, so tests can check them after
// calling an action instead of running them.
class InvoiceActions : public testing_support::BillingFolder {
protected:
    const rec::FactCabFile& F = rec::FactCab();
    const rec::FacCueFile& L = rec::FacCue();
    std::vector<std::pair<short, long>> asked;  // rights asked: door, request
    bool allowed = true;
    // Each call appends its door and request, then returns the current value of allowed. A test
    // can therefore refuse a right and still see which door was asked.
    Rights rights = [this](short door, long request) {
        asked.emplace_back(door, request);
        return allowed;
    };
    std::vector<std::string> handedOn;
    // Other subsystems are not run; their names are collected in call order.
    LaterProcedure later = [this](const std::string& name) { handedOn.push_back(name); };

    // Coverage 27 and two invoices at centre 12: 1201 totals 100 with lines of 60 and 40, and 1202
    // totals 5 with one line of 5.
    void SetUp() override {
        GLO::Cuenta = 12;
        open.take(file(rec::Mutuales()));
        open.take(file(rec::Parametros()));
        auto& m = file(rec::Mutuales());
        m.rec().clear();
        m.rec().set(rec::Mutuales().CODIGO, 27);
        m.rec().set(rec::Mutuales().NOMBRE, "PAMI");
        ASSERT_EQ(m.add(), 0);
        // Invoice 1201 of 100 in two lines, invoice 1202 of 5 in one.
        ASSERT_EQ(header(1201, 12, 27, 100), 0);
        ASSERT_EQ(line(1201, 60, "ARIAS"), 0);
        ASSERT_EQ(line(1201, 40, "BENITEZ"), 0);
        ASSERT_EQ(header(1202, 12, 27, 5), 0);
        ASSERT_EQ(line(1202, 5, "CASTRO"), 0);
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    // The header as the list hands it over: only its code need be in the buffer.
    void highlight(long code, std::function<void(rt::Record&)> change = {}) {
        auto& f = file(F);
        f.rec().clear();
        f.rec().set(F.CODIGO, code);
        ASSERT_EQ(f.get(F.KeyCodigoRelation), 0);
        if (change) {
            change(f.rec());
            ASSERT_EQ(f.put(), 0);
        }
        f.rec().clear();
        f.rec().set(F.CODIGO, code);
    }
    // The invoice annulled as the annul action leaves it: no lines, its total kept.
    void annulled(long code) {
        // The lines are dropped before the state is set to 2, and the total is left alone,
        // matching what the annul test checks.
        dropLines(code);
        highlight(code, [&](rt::Record& r) { r.set(F.ESTADO, 2); });
    }
    std::optional<long> state(long code) {
        // A separate cursor is used so the file's own buffer, which the actions read, is not
        // disturbed. The result is nullopt once the header has been deleted.
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, code);
        if (c.get(F.KeyCodigoRelation) != 0) return std::nullopt;
        return long(c.rec().getLong(F.ESTADO));
    }
    double total(long code) {
        rt::FileCursor c(file(F));
        c.rec().set(F.CODIGO, code);
        // Returns -1 when the header is missing, so a deleted invoice cannot match a real total.
        return c.get(F.KeyCodigoRelation) == 0 ? c.rec().getReal(F.TOTAL) : -1;
    }
    int linesOf(long code) {
        int n = 0;
        rt::FileCursor c(file(L));
        // Scans every line and adds the bool result, 0 or 1, for each line whose CODIGO matches.
        for (c.setOrder(); c.next() == 0;) n += c.rec().getLong(L.CODIGO) == code;
        return n;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& m : station.messages().shown()) out.push_back(m.text);
        return out;
    }
};

// In the queued answers, Abort picks annul and is followed by a Yes to confirm, while Retry picks
// delete and needs no further answer.
TEST_F(InvoiceActions, AnnulKeepsTheHeaderAnnulledWithoutLinesDeleteRemovesItAll) {
    const struct {
        const char* name;
        std::vector<int> answers;
        std::optional<long> stateAfter;
        short door;
    } cases[] = {
        {"annul", {rt::ButtonAbort, rt::ButtonYes}, 2, kAnnulDoor},
        {"delete", {rt::ButtonRetry}, std::nullopt, kDeleteDoor},
    };
    // The code moves to 1202 after the first case, so annul runs on 1201 and delete runs on 1202.
    long code = 1201;
    for (const auto& c : cases) {
        highlight(code);
        for (int a : c.answers) station.messages().answer(a);
        EXPECT_TRUE(ANULARBORRAR(rights)) << c.name;
        EXPECT_EQ(state(code), c.stateAfter) << c.name;
        EXPECT_EQ(linesOf(code), 0) << c.name;
        // The last rights check must be for the door that belongs to the chosen action.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().first, c.door) << c.name;
        code = 1202;
    }
    // 1201 has lost its lines but keeps its total of 100.
    EXPECT_EQ(total(1201), 100) << "an annulled invoice is listed with its old total";
    EXPECT_EQ(station.messages().shown().front().text, kAskAnnulOrDelete);
    // The first 25 characters are the captions set for the annul-or-delete question.
    EXPECT_EQ(station.messages().shown().front().captions.substr(0, 25), "OK,&Yes,&No,ANULAR,BORRAR");
    // After the question, the shared button captions must be back to their defaults.
    EXPECT_EQ(rt::buttonCaptions(), rt::kDefaultButtonCaptions);
}

// Every case must leave 1201 untouched: state 1 and both lines. An answer of 0 stands for a box
// closed without choosing.
TEST_F(InvoiceActions, NoChangeWithoutTheRightAnAnswerOrAfterACancelOrAClosedBox) {
    const struct {
        const char* name;
        std::vector<int> answers;
        bool allowed;
    } cases[] = {
        {"CANCELAR", {rt::ButtonIgnore}, true},
        {"closed box", {0}, true},
        {"annul, then No", {rt::ButtonAbort, rt::ButtonNo}, true},
        {"no right to delete", {rt::ButtonRetry}, false},
    };
    for (const auto& c : cases) {
        // Only the last case refuses the right, and it does so after delete was chosen.
        allowed = c.allowed;
        highlight(1201);
        for (int a : c.answers) station.messages().answer(a);
        EXPECT_FALSE(ANULARBORRAR(rights)) << c.name;
        EXPECT_EQ(state(1201), 1) << c.name;
        EXPECT_EQ(linesOf(1201), 2) << c.name;
    }
}

TEST_F(InvoiceActions, PostedInvoicesStayAndExportedOnesAskBeforeEitherWay) {
    // BY2 set to 1 stops the action before any right is asked.
    highlight(1201, [&](rt::Record& r) { r.set(F.BY2, 1); });
    EXPECT_FALSE(ANULARBORRAR(rights));
    EXPECT_EQ(station.messages().last().text, kPostedStays);
    EXPECT_TRUE(asked.empty());

    // ENVIADO 2 adds one more question; answering No to it after choosing delete leaves 1202 as it
    // was.
    highlight(1202, [&](rt::Record& r) { r.set(F.ENVIADO, 2); });
    station.messages().answer(rt::ButtonRetry);
    station.messages().answer(rt::ButtonNo);
    EXPECT_FALSE(ANULARBORRAR(rights));
    EXPECT_EQ(station.messages().last().text, kAskDeleteExported);
    EXPECT_EQ(state(1202), 1);

    // The answers are queued before highlight because highlight shows no messages: annul, confirm,
    // then confirm the exported invoice.
    station.messages().answer(rt::ButtonAbort);
    station.messages().answer(rt::ButtonYes);
    station.messages().answer(rt::ButtonYes);
    highlight(1202);
    EXPECT_TRUE(ANULARBORRAR(rights));
    EXPECT_EQ(station.messages().last().text, kAskAnnulExported);
    EXPECT_EQ(state(1202), 2);
}

TEST_F(InvoiceActions, AnUnnumberedInvoiceIsDeletedEvenWhenAnnulWasChosen) {
    // With an empty NROCOMPROBANTE, the header is removed even though annul was chosen, and the
    // last question is the one about deleting an unnumbered invoice.
    highlight(1201, [&](rt::Record& r) { r.set(F.NROCOMPROBANTE, ""); });
    station.messages().answer(rt::ButtonAbort);
    station.messages().answer(rt::ButtonYes);
    EXPECT_TRUE(ANULARBORRAR(rights));
    EXPECT_EQ(state(1201), std::nullopt);
    EXPECT_EQ(station.messages().last().text, kAskDeleteUnnumbered);
}

TEST_F(InvoiceActions, AFailedHeaderWriteRollsTheLinesBackAndEndsTheWindow) {
    highlight(1201);
    station.messages().answer(rt::ButtonAbort);
    station.messages().answer(rt::ButtonYes);
    // The header write fails after the lines were already deleted in the same transaction. The
    // rollback must bring both lines back, and the window ends by throwing EndWindow.
    station.storage().failWrite("FactCab", 1, rt::AccessDenied);
    EXPECT_THROW(ANULARBORRAR(rights), rt::EndWindow);
    EXPECT_FALSE(station.storage().inTransaction());
    EXPECT_EQ(state(1201), 1);
    EXPECT_EQ(linesOf(1201), 2);
    // rfind with position 0 only tests whether the message starts with this prefix.
    EXPECT_EQ(station.messages().last().text.rfind("Error de actualización en Factura Cabezal...", 0), 0u);
}

// Each write also updates the header's total by the amount changed: the Put takes 100 to 110, the
// Add of 2.5 takes 5 to 7.5, and erasing the 5 line takes 7.5 to 2.5.
TEST_F(InvoiceActions, LineWritesCarryTheHeaderTotalInTheSameTransaction) {
    auto& l = file(L);
    rt::FileCursor c(l);
    // Change: the first line of 1201 goes from 60 to 70.
    l.rec().set(L.NOMBRE, "ARIAS");
    ASSERT_EQ(l.get(L.KeyNombre), 0);
    l.rec().set(L.IMPORTE, 70.0);
    EXPECT_EQ(writeLine(LineWrite::Put), 0);
    EXPECT_DOUBLE_EQ(total(1201), 110);
    // Insert and delete follow as well.
    l.rec().clear();
    l.rec().set(L.CODIGO, 1202);
    l.rec().set(L.IMPORTE, 2.5);
    EXPECT_EQ(writeLine(LineWrite::Add), 0);
    EXPECT_DOUBLE_EQ(total(1202), 7.5);
    l.rec().set(L.NOMBRE, "CASTRO");
    ASSERT_EQ(l.get(L.KeyNombre), 0);
    EXPECT_EQ(writeLine(LineWrite::Erase), 0);
    EXPECT_DOUBLE_EQ(total(1202), 2.5);
    rt::FileCursor h(file(F));
    h.rec().set(F.CODIGO, 1202);
    ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
    // The erase also sets BY1 to 1 on the header.
    EXPECT_EQ(h.rec().getLong(F.BY1), 1) << "marked as changed by hand";
}

TEST_F(InvoiceActions, ALineWriteWhoseTotalFailsIsUndone) {
    auto& l = file(L);
    l.rec().set(L.NOMBRE, "BENITEZ");
    ASSERT_EQ(l.get(L.KeyNombre), 0);
    // If this change went through, the total would become 1060. Because the header write fails,
    // the line must go back to 40 and the total must stay 100.
    l.rec().set(L.IMPORTE, 1000.0);
    station.storage().failWrite("FactCab", 1, rt::AccessDenied);
    EXPECT_NE(writeLine(LineWrite::Put), 0);
    EXPECT_EQ(station.messages().last().text, kTotalNotWritten);
    EXPECT_DOUBLE_EQ(total(1201), 100);
    rt::FileCursor c(l);
    c.rec().set(L.NOMBRE, "BENITEZ");
    ASSERT_EQ(c.get(L.KeyNombre), 0);
    EXPECT_DOUBLE_EQ(c.rec().getReal(L.IMPORTE), 40);
}

// "Reporte Informe Diálisis": only for the IAPOSS coverages and a live invoice; Aux1 is
// emptied and the lines of kinds 0, 1 and 2 go to the report, in the invoice's order.
class DialysisReport : public InvoiceActions {
protected:
    std::vector<std::vector<std::string>> printed;  // the names of each report's lines
    // Checks that no transaction is open when printing, so the report is printed only after the
    // files are released. Only the names are kept, in the order they were handed over.
    DialysisPrint print = [this](const std::vector<rt::Record>& lines) {
        std::vector<std::string> names;
        EXPECT_FALSE(station.storage().inTransaction()) << "printed once the files are let go";
        for (const rt::Record& r : lines) names.emplace_back(rt::clip(r.getString(rec::FacCue().NOMBRE)));
        printed.push_back(names);
    };
    // Aux1 gets two rows so the test can see it emptied. The two extra lines have amount 0, so
    // 1201 keeps its total of 100.
    void SetUp() override {
        InvoiceActions::SetUp();
        const auto& AUX = rec::Aux1();
        open.take(file(AUX));
        for (long affiliate : {11, 12}) {
            file(AUX).rec().clear();
            file(AUX).rec().set(AUX.NroAfiliado, rt::Decimal(affiliate));
            ASSERT_EQ(file(AUX).add(), 0);
        }
        ASSERT_EQ(line(1201, 0, "CORREA"), 0);  // kind 3, transport: not reported
        kindOfLastLine(3);
        ASSERT_EQ(line(1201, 0, "DIAZ"), 0);
        kindOfLastLine(2);
    }
    void kindOfLastLine(int kind) {
        // line() leaves the new line in the buffer; this sets its kind and writes it back.
        file(L).rec().set(L.FACTURA, kind);
        ASSERT_EQ(file(L).put(), 0);
    }
};

TEST_F(DialysisReport, EmptiesAux1AndReportsTheLinesOfTheInvoice) {
    // With coverage 7302, the lines of kinds 0 to 2 are reported in the invoice's order, and
    // CORREA, of kind 3, is left out.
    highlight(1201, [&](rt::Record& r) { r.set(F.COBERTURA, 7302); });
    INFORMEDIALISIS(print);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (std::vector<std::string>{"ARIAS", "BENITEZ", "DIAZ"}));
    // Aux1 is emptied, while the invoice keeps all four of its lines.
    EXPECT_EQ(file(rec::Aux1()).records(), 0);
    EXPECT_EQ(linesOf(1201), 4) << "the lines stay";
}

TEST_F(DialysisReport, OtherCoveragesAndAnnulledInvoicesAreRefusedBeforeAnythingChanges) {
    const struct {
        const char* what;
        long coverage, state;
        const char* message;
    } cases[] = {{"not IAPOSS", 27, 1, "SOLO COBERTURAS IAPOSS - SANTA FE"},
                 {"7305 is not reported either", 7305, 1, "SOLO COBERTURAS IAPOSS - SANTA FE"},
                 {"annulled", 7313, 2, "FACTURA ANULADA..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        highlight(1201, [&](rt::Record& r) {
            r.set(F.COBERTURA, c.coverage);
            r.set(F.ESTADO, c.state);
        });
        if (c.state == 2) dropLines(1201);  // annulled as the window annuls: lines gone
        INFORMEDIALISIS(print);
        EXPECT_EQ(station.messages().last().text, c.message);
    }
    // No case prints or empties Aux1, so each refusal comes before any change.
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(file(rec::Aux1()).records(), 2);
}

TEST_F(DialysisReport, AFailedDeleteInAux1RollsBackAndEndsTheWindow) {
    highlight(1201, [&](rt::Record& r) { r.set(F.COBERTURA, 7301); });
    // Per the comment below, one Aux1 delete has already succeeded when the write fails, so the
    // rollback has to restore it.
    station.storage().failWrite("Aux1", 2, rt::AccessDenied);
    EXPECT_THROW(INFORMEDIALISIS(print), rt::EndWindow);
    EXPECT_EQ(station.messages().last().text, kScratchNotEmptied);
    EXPECT_FALSE(station.storage().inTransaction());
    EXPECT_EQ(file(rec::Aux1()).records(), 2) << "the first delete was rolled back";
    EXPECT_TRUE(printed.empty());
}

TEST_F(InvoiceActions, ExpWebLosesItsFilesOnlyWhereItReallyIs) {
    // The helper works under the data folder it is given; the outside folder holds a file that
    // must survive every case.
    const fs::path data = station.folder();
    const fs::path outside = data / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "x";
    // Missing: the action stops.
    EXPECT_FALSE(emptyExpWeb(data));
    EXPECT_EQ(station.messages().last().text, kNoExpWeb);
    // A link that leads out of the data folder is not followed.
    fs::create_directory_symlink(outside, data / "EXPWEB");
    EXPECT_FALSE(emptyExpWeb(data));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    fs::remove(data / "EXPWEB");
    // The real folder: its files go, a sub-folder and a linked file's target stay.
    fs::create_directories(data / "EXPWEB" / "sub");
    std::ofstream(data / "EXPWEB" / "a.tps") << "x";
    std::ofstream(data / "EXPWEB" / "b.zip") << "x";
    std::ofstream(data / "EXPWEB" / "sub" / "c.txt") << "x";
    fs::create_symlink(outside / "keep.txt", data / "EXPWEB" / "link.txt");
    EXPECT_TRUE(emptyExpWeb(data));
    EXPECT_FALSE(fs::exists(data / "EXPWEB" / "a.tps"));
    EXPECT_FALSE(fs::exists(data / "EXPWEB" / "b.zip"));
    EXPECT_TRUE(fs::exists(data / "EXPWEB" / "sub" / "c.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(InvoiceActions, ExportChecksTheInvoiceAndEmptiesExpWebOnlyForTheGeneralWebExport) {
    // The export reads EXPWEB under GLO::PathArchivos, which is cleared at the end. The parameter
    // row gives centre 12 web transfer set to 1.
    GLO::PathArchivos = station.folder().string();
    fs::create_directories(station.folder() / "EXPWEB");
    std::ofstream(station.folder() / "EXPWEB" / "old.zip") << "x";
    auto& p = file(rec::Parametros());
    p.rec().clear();
    p.rec().set(rec::Parametros().CODIGO, 1);
    p.rec().set(rec::Parametros().CENTRO, 12);
    p.rec().set(rec::Parametros().TRANSFERENCIAWEB, 1.0);
    ASSERT_EQ(p.add(), 0);

    // Voucher type 0 stops the export with a request to choose A, B or C, and nothing is handed
    // on.
    highlight(1201, [&](rt::Record& r) { r.set(F.TIPOCOMPROBANTE, 0); });
    EXPORTAR(later);
    EXPECT_EQ(station.messages().last().text,
              "Por favor especifique el tipo de  factura (A/B/C) que desea exportar...");
    // The comma operator sets both fields in one statement. Presentation 90 hands on
    // WINEXPAGUDOSWEB and leaves EXPWEB full.
    highlight(1201, [&](rt::Record& r) { r.set(F.TIPOCOMPROBANTE, 1), r.set(F.PRESENTACION, 90); });
    EXPORTAR(later);
    EXPECT_TRUE(fs::exists(station.folder() / "EXPWEB" / "old.zip")) << "acute exports leave EXPWEB alone";
    // Presentation 1 empties EXPWEB before handing on WINEXPORTARWEB.
    highlight(1201, [&](rt::Record& r) { r.set(F.PRESENTACION, 1); });
    EXPORTAR(later);
    EXPECT_FALSE(fs::exists(station.folder() / "EXPWEB" / "old.zip"));
    EXPECT_EQ(handedOn, (std::vector<std::string>{"WINEXPAGUDOSWEB", "WINEXPORTARWEB"}));
    // Once the invoice is annulled, the export refuses and the handed-on list stays at two names.
    annulled(1201);
    EXPORTAR(later);
    EXPECT_EQ(station.messages().last().text, "La factura que intenta exportar está anulada");
    EXPECT_EQ(handedOn.size(), 2u);
    GLO::PathArchivos.clear();
}

TEST_F(InvoiceActions, LaterSubsystemsAreNamedAfterTheirChecks) {
    // With coverage 7301, the report action hands on WINCHOICEREPORT and pre-emulation refuses
    // with its message. ULTIMOINFORMESVI adds no name here.
    highlight(1201, [&](rt::Record& r) { r.set(F.COBERTURA, 7301); });
    REPORTESFACTURACION(later);
    SOLOPREEMULACION(later);
    EXPECT_EQ(station.messages().last().text,
              "SOLO SE GENERA ARCHIVO DE PRE-EMULACIÓN sobre las coberturas Pami(27) y PNC (2728)");
    ULTIMOINFORMESVI(later);
    highlight(1201, [&](rt::Record& r) { r.set(F.COBERTURA, 27); });
    // Coverage 27 is accepted for pre-emulation. After the annul, the report action refuses.
    SOLOPREEMULACION(later);
    annulled(1201);
    REPORTESFACTURACION(later);
    EXPECT_EQ(station.messages().last().text, "FACTURA ANULADA...");
    EXPECT_EQ(handedOn, (std::vector<std::string>{"WINCHOICEREPORT", "SOLOPREEMULACION"}));
    // Each row gives coverage, presentation and option, followed by the procedure expected. For
    // example, 5701 gives ANEXOV with option 3 but ANEXO4SALTAMSP with option 0, and coverage 999
    // falls back to WINCHOICEREPORT.
    const struct {
        long coverage, pres, option;
        const char* report;
    } reports[] = {{5701, 1, 3, "ANEXOV"},  {5701, 1, 0, "ANEXO4SALTAMSP"}, {27, 91, 0, "ANEXO4CONSULTAS"},
                   {52, 1, 0, "IMPFACOBL"}, {7330, 1, 0, "IMPRIMEFACTURA"}, {999, 1, 0, "WINCHOICEREPORT"}};
    for (const auto& r : reports) EXPECT_EQ(reportProcedure(r.coverage, r.pres, r.option), r.report) << r.coverage;
}

}  // namespace
