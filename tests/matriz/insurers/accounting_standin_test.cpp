// The least accounting system of this system's own: made on the clerk's word only in a
// folder that holds no accounting system, with every file a posting reads and writes and
// the fiscal year of the day; its lists add what the pickers then offer; a new calendar
// year gets its own fiscal year with the chart of the year before. A folder of the
// accounting system is never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_lists.h"
#include "matriz/insurers/accounting_standin.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/globals.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/field_text.h"
#include "shared/browse/form_logic.h"
#include "support/folder_contents.h"
#include "support/station.h"

namespace fs = std::filesystem;

namespace {

using namespace matriz::insurers;
using sh::browse::FormLogic;

const long kToday = rt::date(2024, 4, 2);

class StandIn : public ::testing::Test {
protected:
    // Unlike the other fixture, the accounting folder is created empty and set as the path, so
    // every test starts with a folder that holds no accounting system.
    StandIn() {
        GLO::PathArchivos = st.folder().string();
        acct = st.folder() / "contable";
        fs::create_directories(acct);
        GLO::PathSCont = acct.string();
    }
    // Clears the accounting path and the request and response globals that `save` and the picker
    // cases set, so they do not leak into the next test.
    ~StandIn() override {
        GLO::PathSCont.clear();
        GlobalRequest = GlobalResponse = 0;
    }

    // The Yes answer is queued before the offer so the question it shows is answered at once.
    void make() {
        st.messages().answer(rt::ButtonYes);
        ASSERT_TRUE(offerStandIn(kToday));
    }
    // Every row of the file at `path`, read apart from the windows' buffers.
    std::vector<rt::Record> rows(const rt::FileDef& def, const fs::path& path) {
        // A separate DataFile on the station's storage is used instead of `st.file`, so reading
        // does not disturb the buffers the forms work on; a file that will not open reads as no
        // rows.
        rt::DataFile f(st.storage(), def.decl());
        f.setName(path.string());
        std::vector<rt::Record> out;
        if (f.open() != 0) return out;
        for (f.setOrder(); f.next() == 0;) out.push_back(f.rec());
        (void)f.close();
        return out;
    }
    // A form of the stand-in's lists opened with `request` on the file's buffer, filled, accepted.
    bool save(const sh::browse::FormDecl& decl, long request, const std::function<void(FormLogic&)>& fill) {
        // The request is set before the form is built and opened, so the form opens in that mode.
        GlobalRequest = request;
        FormLogic f(decl);
        if (!f.open()) return false;
        f.windowOpened();
        fill(f);
        f.accept();
        // A form that was not completed is cancelled before closing, so a refused entry does not
        // stay pending.
        const bool saved = f.response() == glo::RequestCompleted;
        if (!saved) f.cancel();
        f.closed();
        return saved;
    }
    // Fails the test if the field is not on the form; the text is stored through the field's
    // picture, then the field is accepted as when a clerk leaves it.
    static void type(FormLogic& f, rt::Fld field, const std::string& text) {
        const int at = f.index(field);
        ASSERT_GE(at, 0);
        ASSERT_TRUE(sh::browse::storeText(f.record(), field, f.decl().fields.at(at).picture, text)) << text;
        f.fieldAccepted(at);
    }

    testing_support::Station st;
    fs::path acct;
};

TEST_F(StandIn, IsMadeOnTheClerksWordWithEveryFileAndTheYearOfTheDay) {
    EXPECT_EQ(accountingKind(), AccountingKind::None);
    // Declining the offer must return false and leave the empty folder untouched.
    st.messages().answer(rt::ButtonNo);
    EXPECT_FALSE(offerStandIn(kToday));
    EXPECT_TRUE(fs::is_empty(acct)) << "declined: nothing made";

    make();
    EXPECT_EQ(accountingKind(), AccountingKind::StandIn);
    const auto& shown = st.messages().shown();
    // Exactly three messages: the second is the question with the path, the third must begin with
    // the confirmation and the path.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, "No se encuentra el sistema contable en:|" + acct.string() +
                                 "||Desea crear allí un sistema contable mínimo (ejercicio 2024, Terceros, Cuentas y "
                                 "Comprobantes) ?");
    EXPECT_EQ(shown[2].text.rfind("Sistema contable mínimo creado en:|" + acct.string(), 0), 0u) << shown[2].text;

    const fs::path grales = acct / "Grales", principa = grales / "Principa", year = principa / "2024";
    const auto& EJE1 = rec::Ejercicios();
    // The one year made runs from the first to the last day of the calendar year of the day, and
    // VigenteHasta matches FechaHasta.
    const auto years = rows(EJE1, grales / "Ejercis.tps");
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].getReal(EJE1.NroEjercicio), 2024);
    EXPECT_EQ(years[0].getLong(EJE1.FechaDesde), rt::date(2024, 1, 1));
    EXPECT_EQ(years[0].getLong(EJE1.FechaHasta), rt::date(2024, 12, 31));
    EXPECT_EQ(years[0].getLong(EJE1.VigenteHasta), rt::date(2024, 12, 31));
    // Every other file is there, empty, under the name a posting and the pickers give it.
    const std::pair<const rt::FileDef*, fs::path> files[] = {
        {&rec::Numera(), grales / "Numera.tps"},       {&rec::Ventas(), principa / "Ventas.tps"},
        {&rec::VenCta(), principa / "VenCta.tps"},     {&rec::Compras(), principa / "Compras.tps"},
        {&rec::Terceros(), principa / "Terceros.tps"}, {&rec::Comprobantes(), principa / "Compte.tps"},
        {&rec::MovCab(), year / "MovCab.tps"},         {&rec::MovCue(), year / "MovCue.tps"},
        {&rec::PlanCta(), year / "PlanCta.tps"}};
    // Each file is opened under its own declaration at its expected path and must hold no records.
    for (const auto& [def, path] : files) {
        rt::DataFile f(st.storage(), def->decl());
        f.setName(path.string());
        ASSERT_EQ(f.open(), 0) << path;
        EXPECT_EQ(f.records(), 0) << path;
        EXPECT_EQ(f.close(), 0);
    }
    EXPECT_EQ(nameAccountingFiles(AllNames, kToday), Naming::Done);
    EXPECT_EQ(GLO::PlanCta, (year / "PlanCta.tps").string());

    // Made again, nothing is replaced.
    matriz::insurers::AccountingFiles open;
    ASSERT_TRUE(open.take(CompteName));
    // A voucher type is added before making again, to show a second making keeps existing rows.
    ASSERT_TRUE(save(updateComprobantes(), glo::InsertRecord, [&](FormLogic& f) {
        type(f, rec::Comprobantes().CODIGO, "FCA");
        type(f, rec::Comprobantes().DESCRIP, "FACTURA A");
    }));
    EXPECT_EQ(makeStandIn(kToday), "");
    EXPECT_EQ(rows(rec::Comprobantes(), principa / "Compte.tps").size(), 1u);
    EXPECT_EQ(rows(EJE1, grales / "Ejercis.tps").size(), 1u);
}

TEST_F(StandIn, AMakingCutShortIsFinishedBeforeTheStandInIsUsed) {
    // As a killed making leaves it: the mark written, no file made yet.
    std::ofstream(acct / kStandInMark) << "x\n";
    ASSERT_EQ(accountingKind(), AccountingKind::StandIn);

    // Being at hand finishes the cut-short making: the files are created and the fiscal year of
    // the day is added.
    EXPECT_TRUE(standInAtHand(kToday));
    const fs::path principa = acct / "Grales" / "Principa";
    rt::DataFile third(st.storage(), rec::Terceros().decl());
    third.setName((principa / "Terceros.tps").string());
    EXPECT_EQ(third.open(), 0) << "the files are made";
    EXPECT_EQ(third.close(), 0);
    EXPECT_EQ(rows(rec::Ejercicios(), acct / "Grales" / "Ejercis.tps").size(), 1u) << "the year of the day";
    EXPECT_EQ(nameAccountingFiles(AllNames, kToday), Naming::Done);
}

TEST_F(StandIn, AFolderOfTheAccountingSystemIsNeverWritten) {
    // One file of the system is enough to tell it is the system's, whatever else is missing.
    fs::create_directories(acct / "Grales" / "Principa");
    rt::DataFile third(st.storage(), rec::Terceros().decl());
    third.setName((acct / "Grales" / "Principa" / "Terceros.tps").string());
    ASSERT_EQ(third.create(), 0);
    // Snapshot of the folder, compared at the end to prove nothing was written there.
    const auto before = testing_support::folderContents(acct);

    EXPECT_EQ(accountingKind(), AccountingKind::System);
    EXPECT_FALSE(standInAtHand(kToday));
    EXPECT_EQ(st.messages().last().text,
              "Los Terceros, Cuentas y Comprobantes se ingresan en el sistema contable de:|" + acct.string());
    // Making is refused with a nonempty text.
    EXPECT_NE(makeStandIn(kToday), "");
    // Even with the third argument true, no fiscal year is added in the system's folder, so naming
    // stays Unavailable.
    EXPECT_EQ(nameAccountingFiles(AllNames, kToday, true), Naming::Unavailable) << "no year made there";
    EXPECT_EQ(testing_support::folderContents(acct), before);
    EXPECT_FALSE(fs::exists(acct / kStandInMark));
    rt::DataFile years(st.storage(), rec::Ejercicios().decl());
    years.setName((acct / "Grales" / "Ejercis.tps").string());
    EXPECT_NE(years.open(), 0) << "no file made beside the system's";

    // With no accounting path at all the kind is NotSet, and the message points to where the path
    // is set.
    GLO::PathSCont.clear();
    EXPECT_EQ(accountingKind(), AccountingKind::NotSet);
    EXPECT_FALSE(standInAtHand(kToday));
    EXPECT_EQ(st.messages().last().text,
              "No se ha especificado el Path Sistema Contable|(Generales / 6. Utilidades / 6.6 Parámetros)");
}

TEST_F(StandIn, ItsListsAddWhatThePickersOffer) {
    make();
    ASSERT_EQ(nameAccountingFiles(AllNames, kToday), Naming::Done);
    matriz::insurers::AccountingFiles open;
    for (AccountingName n : {TercerosName, PlanCtaName, CompteName}) ASSERT_TRUE(open.take(n));

    // Third parties are numbered; their name is required.
    const auto& TER1 = rec::Terceros();
    // An empty third-party form is refused with the message asking for the name.
    EXPECT_FALSE(save(updateTerceros(), glo::InsertRecord, [](FormLogic&) {}));
    EXPECT_EQ(st.messages().last().text, "Ingrese el Nombre del Tercero");
    for (const char* name : {"OBRA SOCIAL DEL SUR", "MUTUAL DEL NORTE"})
        ASSERT_TRUE(save(updateTerceros(), glo::InsertRecord, [&](FormLogic& f) {
            type(f, TER1.DESCRIP, name);
            type(f, TER1.CNT_SIGLA, "VE");
        }));
    // Accounts take postings; an account number is taken once.
    const auto& Pla = rec::PlanCta();
    // The second insert with the same account number is refused by the account-number key.
    ASSERT_TRUE(save(updatePlanCta(), glo::InsertRecord, [&](FormLogic& f) {
        type(f, Pla.CUENTA, "4.1.10.10.001");
        type(f, Pla.DESCRIPCION, "VENTAS DE PRESTACIONES");
    }));
    EXPECT_FALSE(save(updatePlanCta(), glo::InsertRecord, [&](FormLogic& f) {
        type(f, Pla.CUENTA, "4.1.10.10.001");
        type(f, Pla.DESCRIPCION, "OTRA");
    }));
    EXPECT_NE(st.messages().last().text.find("Pla:KEYCODIGOCTA"), std::string::npos) << st.messages().last().text;

    // Each picker lists them with "&Agregar" and "&Cambiar", never "&Borrar", and picks.
    const struct {
        AccountingName file;
        std::vector<std::string> shown;
    } cases[] = {{TercerosName, {"MUTUAL DEL NORTE", "OBRA SOCIAL DEL SUR"}},
                 {PlanCtaName, {"4.1.10.10.001"}},
                 {CompteName, {}}};
    // Third parties are listed by name, not in insertion order, and no voucher type was added in
    // this test, so that list is empty.
    for (const auto& c : cases) {
        GlobalRequest = glo::SelectRecord;
        sh::browse::BrowseLogic list(standInList(c.file));
        list.open();
        list.windowOpened();
        std::vector<std::string> shown;
        for (const auto& row : list.rows()) shown.push_back(std::string(rt::clip(row.cells.at(0))));
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(list.visible(sh::browse::Button::Insert));
        EXPECT_TRUE(list.visible(sh::browse::Button::Change));
        EXPECT_FALSE(list.visible(sh::browse::Button::Delete));
        // Pressing Delete must not remove a row, since the lists never delete.
        list.key(sh::browse::ListKey::Delete);
        EXPECT_EQ(list.rows().size(), c.shown.size()) << "the Delete key deletes nothing";
        EXPECT_TRUE(list.visible(sh::browse::Button::Select));
    }
    GlobalRequest = glo::SelectRecord;
    {
        sh::browse::BrowseLogic list(standInList(TercerosName));
        list.open();
        list.windowOpened();
        // Row 2 is OBRA SOCIAL DEL SUR, the first inserted, so the chosen record carries code 1.
        list.rowChosen(2);
        list.press(sh::browse::Button::Select);
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(st.file(TER1).rec().getReal(TER1.CODIGO), 1) << "the first one numbered";
}

TEST_F(StandIn, ANewCalendarYearIsItsOwnFiscalYearWithTheChartOfTheYearBefore) {
    make();
    ASSERT_EQ(nameAccountingFiles(PlanCtaName | EjercisName, kToday), Naming::Done);
    {
        matriz::insurers::AccountingFiles open;
        ASSERT_TRUE(open.take(PlanCtaName));
        ASSERT_TRUE(save(updatePlanCta(), glo::InsertRecord, [&](FormLogic& f) {
            type(f, rec::PlanCta().CUENTA, "1.1.20.10.005");
            type(f, rec::PlanCta().DESCRIPCION, "DEUDORES POR VENTAS");
        }));
    }
    // A day in the next calendar year makes the fiscal year 2025 on request, while the day in 2024
    // still gives 2024.
    const long nextYear = rt::date(2025, 1, 10);
    EXPECT_EQ(fiscalYearInForce(nextYear), 2025);
    EXPECT_EQ(fiscalYearInForce(kToday), 2024) << "the year before stays";
    const fs::path principa = acct / "Grales" / "Principa";
    // The 2025 chart is a copy of 2024's: the dotted account number is stored as the long
    // 112010005 and the account takes postings.
    const auto chart = rows(rec::PlanCta(), principa / "2025" / "PlanCta.tps");
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(chart[0].getLong(rec::PlanCta().CUENTA), 112010005);
    EXPECT_EQ(chart[0].getLong(rec::PlanCta().IMPUTABLE), 1);
    EXPECT_TRUE(fs::exists(principa / "2025"));
    EXPECT_EQ(rows(rec::Ejercicios(), acct / "Grales" / "Ejercis.tps").size(), 2u);
    // Asking again does not add a third year.
    EXPECT_EQ(fiscalYearInForce(nextYear), 2025) << "added once";
    EXPECT_EQ(rows(rec::Ejercicios(), acct / "Grales" / "Ejercis.tps").size(), 2u);
}

}  // namespace
