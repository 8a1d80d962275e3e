// The coverage windows on their logic: numbering from an empty file, a cancelled insert,
// a deleted code never given again, the checks of "Aceptar", the fixed type of coverage
// 58, a change by another station, the relabelling on a new billing type, the accounting
// parameters' duplicate key and voucher type, and the account picker.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>

#include "../masters_support.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_parameters.h"
#include "matriz/insurers/coverage_rules.h"
#include "matriz/insurers/coverages.h"
#include "matriz/insurers/pickers.h"
#include "matriz/insurers/posting_parameters.h"
#include "records/accounting.h"
#include "records/centros.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_alto.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"

namespace fs = std::filesystem;

namespace {

using namespace masters_test;
using namespace sh::browse;
namespace mi = matriz::insurers;

// Record layout of the coverage file, shared by every test here.
const auto& MUT = rec::Mutuales();

class Coverages : public MasterWindows {
protected:
    // Cuenta 3 is the centre that the zone-surcharge cases store in Centros. The list's rights are
    // emptied so no button depends on a logged-on user.
    void SetUp() override {
        GLO::PathArchivos = st.folder().string();
        GLO::PathSCont.clear();
        GLO::Cuenta = 3;
        list_ = mi::abmMutuales();
        list_.rights = {};  // no user logs on here
    }
    // Each list opens with the scripted update form. Callbacks queued with nextForm before a
    // button press play the user at that form.
    std::unique_ptr<BrowseLogic> openList() { return open(scripted(list_, mi::updateMutuales())); }
    // Writes a coverage with only code, name and billing type set; every other field is left as
    // add provides it.
    void coverage(long code, const char* name, long type) {
        add(MUT, [&](rt::Record& r) {
            r.set(MUT.CODIGO, code);
            r.set(MUT.NOMBRE, name);
            r.set(MUT.TIPOFACTURACION, type);
        });
    }
    // The codes in key order, as text, for comparing the whole file at once.
    Strings codes() { return column(MUT, MUT.KeyCodigoMutual, MUT.CODIGO); }
    // Turns a record field into the form's field index, which the FormLogic calls take.
    static int at(FormSession& s, rt::Fld f) { return s.logic().index(f); }
    // Each case of a table starts from these files empty.
    void emptyFiles(std::initializer_list<const rt::FileDef*> files) {
        // Cases in one loop share the test folder, so each empties its files first. empty()
        // returning 0 is the success the assertion requires.
        for (const rt::FileDef* f : files) {
            rt::DataFile& file = st.file(*f);
            sh::OpenFiles held{&file};
            ASSERT_EQ(file.empty(), 0);
        }
    }

    // A copy of the coverage list declaration, kept so SetUp can empty its rights.
    BrowseDecl list_;
};

// Cancel must use up no code: the second insert is again offered code 1, and only that one is
// saved.
TEST_F(Coverages, AnEmptyFileGivesCodeOneAndCancelLeavesNothingBehind) {
    auto b = openList();
    nextForm([](FormSession& s) {
        EXPECT_EQ(s.record().getLong(MUT.CODIGO), 1);
        // A new coverage starts with the chamber-billing field set to "1".
        EXPECT_EQ(s.record().getString(MUT.FACTURAZELTA), "1");
        s.cancel();
    });
    b->press(Button::Insert);
    EXPECT_EQ(codes(), Strings{});
    nextForm([](FormSession& s) {
        EXPECT_EQ(s.record().getLong(MUT.CODIGO), 1);  // the same code again
        s.record().set(MUT.NOMBRE, "OSDE");
        s.record().set(MUT.TIPOFACTURACION, 2);
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    EXPECT_EQ(codes(), Strings{"1"});
}

TEST_F(Coverages, ADeletedCoveragesCodeIsNotGivenAgain) {
    coverage(1, "A", 2);
    coverage(2, "B", 2);
    auto b = openList();
    // Picks the second row, code 2, for the delete.
    b->rowChosen(2);
    st.messages().answer(rt::ButtonOk);  // "Confirmar borrado"
    b->press(Button::Delete);
    EXPECT_EQ(codes(), Strings{"1"});
    nextForm([](FormSession& s) {
        // After 2 is deleted, only 1 is left in the file, yet the offered code is 3, so the
        // deleted code is not given out again.
        EXPECT_EQ(s.record().getLong(MUT.CODIGO), 3);
        s.cancel();
    });
    b->press(Button::Insert);
}

TEST_F(Coverages, TheDeleteAndTheHighestDeletedCodeAreWrittenTogetherOrNotAtAll) {
    struct Case {
        const char* name;
        const char* failingFile;  // its first write fails; none: nothing fails
        Strings codesLeft, highestLeft;
    };
    // Either both writes happen or neither does. If the delete or the write of the highest deleted
    // code fails, coverage 9 stays and the highest code stays 7. If neither fails, 9 is gone and
    // becomes the highest code.
    const Case cases[] = {
        {"both written", nullptr, {"1"}, {"7"}},
        {"the delete fails", "Mutuales", {"1", "9"}, {"7"}},
        {"the highest code fails", "MutualesAlto", {"1", "9"}, {"7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFiles({&MUT, &rec::MutualesAlto()});
        coverage(1, "A", 2);
        coverage(9, "B", 2);
        add(rec::MutualesAlto(), [](rt::Record& r) {
            r.set(rec::MutualesAlto().ORDEN, 1);
            r.set(rec::MutualesAlto().CODIGO, 7);
        });
        auto b = openList();
        b->rowChosen(2);
        // Set after the setup's writes, so the first failing write is one of the delete's own.
        if (c.failingFile) st.storage().failWrite(c.failingFile, 1, rt::FileSystemError);
        st.messages().answer(rt::ButtonOk);  // "Confirmar borrado"
        // Answers are queued in the order the messages appear: the delete confirmation, then the
        // file warning, then No to the retry question.
        if (c.failingFile) {
            st.messages().answer(rt::ButtonOk);  // warning 17 names the file
            st.messages().answer(rt::ButtonNo);  // warning 18: no retry
        }
        b->press(Button::Delete);
        EXPECT_EQ(codes(), c.codesLeft);
        EXPECT_EQ(column(rec::MutualesAlto(), rec::MutualesAlto().KeyOrden, rec::MutualesAlto().CODIGO),
                  c.failingFile ? c.highestLeft : Strings{"9"});
    }
}

TEST_F(Coverages, TheZoneSurchargeIsShownOnlyToACentreInAnUnfavourableZone) {
    struct Case {
        const char* name;
        std::optional<int> zoneFlag;  // none: the centre is not in Centros
        long type;
        bool shown;
    };
    // Shown for flag 1 and also when the centre is not in Centros. Hidden for flag 0, except on a
    // type-8 coverage.
    const Case cases[] = {
        {"flag 1", 1, 2, true},
        {"flag 0", 0, 2, false},
        {"centre missing", std::nullopt, 2, true},
        {"flag 0, but a type-8 row shows it as its own line", 0, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFiles({&MUT, &rec::Centros()});
        if (c.zoneFlag)
            add(rec::Centros(), [&](rt::Record& r) {
                // Keyed by the centre that SetUp puts in Cuenta.
                r.set(rec::Centros().CODIGOCENTRO, GLO::Cuenta);
                r.set(rec::Centros().ZONADESFAVORABLE, *c.zoneFlag);
            });
        coverage(25, "OSPRERA", c.type);
        auto b = openList();
        nextForm([&](FormSession& s) {
            // Read as soon as the change form opens, before any edit.
            EXPECT_EQ(s.logic().fieldVisible(at(s, MUT.ADICIONALMAYOR)), c.shown);
            s.cancel();
        });
        b->press(Button::Change);
    }
}

TEST_F(Coverages, AcceptRefusesWithTheCheckMessageAndCoverage58IsSavedAsTypeFive) {
    coverage(58, "PROFE", 3);
    auto b = openList();
    // Three presses of ok walk the checks in order: type 0 is refused, type 1 is refused for its
    // missing module amount, and then the form closes. The stored type is 5, not 1, because
    // coverage 58 is always saved as type 5.
    nextForm([&](FormSession& s) {
        s.record().set(MUT.TIPOFACTURACION, 0);
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().text, mi::kNoBillingType);
        s.record().set(MUT.TIPOFACTURACION, 1);  // a type that needs the module amount
        s.ok();
        EXPECT_EQ(st.messages().last().text, mi::kNoModuleAmount);
        s.record().set(MUT.IMPORTECAPITA, 100.0);
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Change);
    EXPECT_EQ(column(MUT, MUT.KeyCodigoMutual, MUT.TIPOFACTURACION), Strings{"5"});
}

TEST_F(Coverages, AChangeByAnotherStationShowsWarning38AndCtrlQuoteBringsOursBack) {
    coverage(4, "IOSFA", 2);
    auto b = openList();
    nextForm([&](FormSession& s) {
        s.record().set(MUT.NOMBRE, "IOSFA NUEVA");
        // A second Storage on the same folder acts as another station. It rewrites coverage 4's
        // name while our form holds an unsaved edit of it.
        rt::Storage other(st.folder());
        rt::DataFile& theirs = other.file(MUT);
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(MUT.CODIGO, 4);
        ASSERT_EQ(theirs.get(MUT.KeyCodigoMutual), 0);
        theirs.rec().set(MUT.NOMBRE, "IOSFA OTRA");
        ASSERT_EQ(theirs.put(), 0);
        EXPECT_EQ(theirs.close(), 0);

        // Our ok is refused with "Registro no actualizado" and the form reloads their name.
        // restoreHistory on the name field brings our typed text back, and the next ok saves it.
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().title, "Registro no actualizado");
        EXPECT_EQ(s.record().getString(MUT.NOMBRE), "IOSFA OTRA");
        s.logic().restoreHistory(at(s, MUT.NOMBRE));
        EXPECT_EQ(s.record().getString(MUT.NOMBRE), "IOSFA NUEVA");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Change);
    EXPECT_EQ(column(MUT, MUT.KeyCodigoMutual, MUT.NOMBRE), Strings{"IOSFA NUEVA"});
}

TEST_F(Coverages, ThePromptsFollowANewBillingTypeAtOnce) {
    coverage(27, "PAMI", 0);
    auto b = openList();
    nextForm([&](FormSession& s) {
        FormLogic& f = s.logic();
        // The coverage starts as type 0, so the vulnerable-patient module field is hidden until a
        // type is picked.
        const int extra = at(s, MUT.MODULOEXPROFE);
        EXPECT_FALSE(f.fieldVisible(extra));
        f.radioClicked(at(s, MUT.TIPOFACTURACION), 6);  // " 7. Módulo / Traslado"
        // The choice is accepted as leaving the field would; only after that is the field expected
        // to show with its type-7 label.
        f.fieldAccepted(at(s, MUT.TIPOFACTURACION));
        EXPECT_TRUE(f.fieldVisible(extra));
        EXPECT_EQ(f.decl().fields[extra].textIf(f), "Importe Módulo Paciente Vulnerable:");
        EXPECT_TRUE(f.tabVisible(2));   // "  Conceptos" with PAMI's rule texts
        EXPECT_TRUE(f.tabVisible(4));   // the coverage's own accounting block, read by the postings by parts
        s.cancel();
    });
    b->press(Button::Change);
}

TEST_F(Coverages, BillingModulesOnlyForTypesThreeAndTen) {
    coverage(5, "OSECAC", 4);
    auto b = openList();
    // The first extra button on a type-4 coverage is expected to open nothing and show the
    // billing-modules refusal.
    b->pressExtra(0);
    EXPECT_EQ(st.messages().last().text, mi::kNoBillingModules);
}

// ---- accounting parameters and the account picker -------------------------------------------

class AccountingParameters : public Coverages {};

TEST_F(AccountingParameters, TheCoverageFormNamesItsOwnAccountingCodes) {
    const auto& TER1 = rec::Terceros();
    const auto& Com = rec::Comprobantes();
    const auto& Pla = rec::PlanCta();
    // The voucher type is stored as "fa" while the voucher file holds "FA", and the test expects
    // "FA"'s name to be found. Account 999999999 should find no name.
    add(MUT, [&](rt::Record& r) {
        r.set(MUT.CODIGO, 6);
        r.set(MUT.NOMBRE, "OSDE");
        r.set(MUT.TIPOFACTURACION, 2);
        r.set(MUT.TERCERO, 12.0);
        r.set(MUT.TIPOCOMPROBANTE, "fa");
        r.set(MUT.CUENTANETOGRAVADO, 110101001);
        r.set(MUT.CUENTATOTAL, 999999999);  // not in the chart
    });
    auto b = openList();  // names the accounting files and holds them open
    // Rows are written after the list opens, because opening the list names these files. Each
    // write asserts that its add succeeded.
    auto write = [&](const rt::FileDef& def, const std::function<void(rt::Record&)>& fill) {
        rt::FileCursor w(st.file(def));
        w.rec().clear();
        fill(w.rec());
        ASSERT_EQ(w.add(), 0);
    };
    write(TER1, [&](rt::Record& r) {
        r.set(TER1.CODIGO, 12.0);
        r.set(TER1.DESCRIP, "OSDE BINARIO");
    });
    write(Com, [&](rt::Record& r) {
        r.set(Com.CODIGO, "FA");
        r.set(Com.DESCRIP, "FACTURA A");
    });
    write(Pla, [&](rt::Record& r) {
        r.set(Pla.CUENTA, 110101001);
        r.set(Pla.DESCRIPCION, "DEUDORES POR VENTAS");
    });
    nextForm([&](FormSession& s) {
        const struct {
            rt::Fld field;
            std::optional<std::string> name;
        } cases[] = {{MUT.TERCERO, "OSDE BINARIO"},
                     {MUT.TIPOCOMPROBANTE, "FACTURA A"},
                     {MUT.CUENTANETOGRAVADO, "DEUDORES POR VENTAS"},
                     {MUT.CUENTATOTAL, std::nullopt}};
        // description() gives the name found for each coded field, or nullopt when the code is not
        // in its file.
        for (const auto& c : cases) EXPECT_EQ(s.logic().description(at(s, c.field)), c.name);
        s.cancel();
    });
    b->press(Button::Change);
}

TEST_F(AccountingParameters, ASecondRecordForTheCentreAndCoverageNamesTheKey) {
    const auto& MUT4 = rec::MutCtble();
    auto fill = [](FormSession& s) {
        rt::Record& r = s.record();
        r.set(rec::MutCtble().CODIGO, 7);
        r.set(rec::MutCtble().CENTRO, 3);
        r.set(rec::MutCtble().TERCERO, 12.0);
        r.set(rec::MutCtble().AFECTACION, 3);
        r.set(rec::MutCtble().CTAEXENTA, 110101001);
        r.set(rec::MutCtble().CTATOTAL, 110201001);
    };
    {
        // The request value is set before each session, because each FormSession is built from it.
        GlobalRequest = 1;
        FormSession s(mi::upMutParCtbles());
        fill(s);
        s.ok();
        // The same fields with a blank voucher type are refused and the form stays open. Filling
        // in "FA" then saves the record.
        EXPECT_EQ(st.messages().last().text, mi::kNoVoucherType);  // a blank voucher type is refused
        EXPECT_FALSE(s.windowClosed());
        s.record().set(MUT4.COMPROBANTE, "FA");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    }
    GlobalRequest = 1;
    // Same centre 3 and coverage 7 again. The save is expected to fail with a duplicate-key error
    // that names the key MUT4:KeyCtroMut.
    FormSession again(mi::upMutParCtbles());
    fill(again);
    again.record().set(MUT4.COMPROBANTE, "FA");
    again.ok();
    EXPECT_FALSE(again.windowClosed());
    EXPECT_EQ(st.messages().last().title, "Error de duplicación de clave");
    EXPECT_NE(st.messages().last().text.find("MUT4:KeyCtroMut"), std::string::npos);
}

TEST_F(AccountingParameters, TheAccountPickerListsOnlyPostableAccounts) {
    const auto& Pla = rec::PlanCta();
    // The chart file must be named for today and taken before any row can be written to it.
    ASSERT_EQ(mi::nameAccountingFiles(mi::PlanCtaName, rt::today()), mi::Naming::Done);
    mi::AccountingFiles files;
    ASSERT_TRUE(files.take(mi::PlanCtaName));
    // Four accounts, two of them postable. Only 110101001 and 110101002 are expected in the
    // picker.
    for (auto [account, postable] :
         {std::pair{100000000L, 0}, std::pair{110101001L, 1}, std::pair{110101002L, 1}, std::pair{120000000L, 0}}) {
        rt::DataFile& f = st.file(Pla);
        rt::FileCursor w(f);
        w.rec().clear();
        w.rec().set(Pla.CUENTA, account);
        w.rec().set(Pla.IMPUTABLE, postable);
        ASSERT_EQ(w.add(), 0);
    }
    auto b = open(mi::selectCta(), 4);
    EXPECT_EQ(shown(*b, Pla.CUENTA), (Strings{"110101001", "110101002"}));
}

TEST_F(AccountingParameters, WithoutAFiscalYearTheAccountPickerOpensNothing) {
    // The accounting folder is built with an empty fiscal-year file. GlobalResponse starts at 9,
    // so the expected 0 shows that SELECTCTA wrote it.
    const fs::path acct = st.folder() / "contable";
    fs::create_directories(acct / "Grales" / "Principa");
    GLO::PathSCont = acct.string();
    GLO::Ejercis = (acct / "Grales" / "Ejercis.tps").string();
    rt::DataFile& years = st.file(rec::Ejercicios());
    years.setName(GLO::Ejercis);
    ASSERT_EQ(years.create(), 0);
    GlobalRequest = 4;
    GlobalResponse = 9;
    matriz::SELECTCTA();
    EXPECT_EQ(GlobalResponse, 0);
    EXPECT_EQ(st.messages().last().text, mi::kNoFiscalYear);
    // With no fiscal year, no folder is expected to appear under Principa.
    EXPECT_FALSE(fs::exists(acct / "Grales" / "Principa" / "0"));
    GLO::PathSCont.clear();
}

}  // namespace
