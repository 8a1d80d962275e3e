// The complement marking: which patients the loading offers, this station's rows kept
// apart from other stations', the loading's failures, the marking actions and what the
// choice hands back to the billing window.
#include "factura/invoices/complement_marking.h"

#include <gtest/gtest.h>

#include <memory>

#include "factura/run/ticked_patients.h"
#include "factura/types/type3/transport_folder.h"
#include "records/egresos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"

namespace {

using factura::invoices::ComplementMarking;
using sh::browse::BrowseLogic;
using Names = std::vector<std::string>;

// Rows written under this station name belong to another running program while SetUp holds its
// lock.
constexpr const char* kOtherStation = "OTRA ESTACION";

// Written into the exits file: the date, the type (1 unless set) and the billing-month mark (0
// unless set). The offer test uses type 2 for a row that is no discharge.
struct ExitRow {
    long date;
    int kind = 1;
    int mark = 0;
};

// Sets up coverages, patients, exits and marking rows, and loads the marking with its list the way
// the window does.
class Marking : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        GLO::Cuenta = 12;
        // Another station runs the program: its rows are its own.
        otherStationRuns = std::make_unique<rt::LockFile>(factura::stationRowsMark(kOtherStation));
        ASSERT_TRUE(otherStationRuns->lock(false));
        // Three coverages: 300 plain, 301 with special modules, and 900 with billing type 9; each
        // decides which patients are offered by its own rules.
        coverage(300);
        coverage(301, 0, [](rt::Record& m) { m.set(rec::Mutuales().MODULOESPECIAL, 1); });
        coverage(900, 0, [](rt::Record& m) { m.set(rec::Mutuales().TIPOFACTURACION, 9); });
    }
    std::unique_ptr<rt::LockFile> otherStationRuns;

    // The list is dropped before the marking it was declared from. The account is then reset so
    // the next test does not inherit 12.
    void TearDown() override {
        list.reset();
        marking.reset();
        GLO::Cuenta = 0;
        TransportFolder::TearDown();
    }

    // A patient of the coverage with its exits; `authorised` 0 leaves it without a
    // billing module.
    void person(int coverage, long affiliate, const char* name, int state, std::vector<ExitRow> exits = {},
                long authorised = 1, const char* admission = "OK", int bill = 1, int centre = 12) {
        const auto& PAC = rec::Pacientes();
        const auto& PAC3 = rec::PacModul();
        EngineFolder::patient(coverage, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, state);
            p.set(PAC.CODIGOALTA, admission);
            p.set(PAC.FACTURAR, bill);
            p.set(PAC.CODIGOCENTRO, centre);
            m.set(PAC3.CODIGOCENTRO, centre);
            // An authorised value of 1 means the default and stores date 0. Any other value is
            // stored as the authorisation date, e.g. 29/02/2024, and 0 also clears the module's
            // coverage so no module row matches the patient.
            m.set(PAC3.FECHAAUTORIZACION, authorised == 1 ? 0 : authorised);
            if (authorised == 0) m.set(PAC3.CODIGOMUTUAL, 0);  // no module row
        });
        const auto& EGR = rec::Egresos();
        // One exit row per entry, under the same coverage, affiliate and centre as the patient.
        for (const ExitRow& e : exits) {
            auto& f = file(EGR);
            f.rec().clear();
            f.rec().set(EGR.CODIGOMUTUAL, coverage);
            f.rec().set(EGR.NROAFILIADO, rt::Decimal(affiliate));
            f.rec().set(EGR.CODIGOCENTRO, centre);
            f.rec().set(EGR.TIPO, e.kind);
            f.rec().set(EGR.FECHA, e.date);
            f.rec().set(EGR.FACTURAMES, e.mark);
            ASSERT_EQ(f.add(), 0);
        }
    }
    // A row written by hand: of another station, or left by an earlier marking.
    void row(const std::string& station, int coverage, long affiliate, const char* name, int ticked,
             long when = rt::date(2024, 11, 1)) {
        // A ticked row gets complement number 1 and the given period; an unticked one gets 0 for
        // both, as a loading leaves them. The centre is always 12.
        const auto& P = rec::PacComplementos();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, coverage);
        f.rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(P.CODIGOCENTRO, 12);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.TILDE, ticked);
        f.rec().set(P.NROCOMPLEMENTO, ticked ? 1 : 0);
        f.rec().set(P.PERIODO, ticked ? when : 0);
        f.rec().set(P.ESTACION, station);
        ASSERT_EQ(f.add(), 0);
    }

    // The marking loaded for the coverage and period, its list opened as the window does.
    bool load(int coverage, long when, int number = 1) {
        // The old list goes first. On a failed load no list is opened, which is how the failure
        // tests see that no window would open.
        list.reset();
        marking = std::make_unique<ComplementMarking>(vars, when, coverage, number);
        if (!marking->load()) return false;
        // The list works from a copy of the marking's declaration. A page of 30 holds every row
        // these tests create, so rows() shows them all.
        list = std::make_unique<BrowseLogic>(std::make_unique<const sh::browse::BrowseDecl>(marking->declaration()));
        list->setPageSize(30);
        list->open();
        list->windowOpened();
        return true;
    }
    Names shown() const {
        Names out;
        for (const auto& r : list->rows())
            out.push_back(std::string(rt::clip(r.record.getString(rec::PacComplementos().NOMBRE))));
        return out;
    }
    // Every row on disk: station (here or the other), coverage, name, tick, number, period.
    Names rowsOnDisk() {
        const auto& P = rec::PacComplementos();
        rt::FileCursor c(file(P));
        c.setOrder();
        Names out;
        while (c.next() == 0) {
            const rt::Record& r = c.rec();
            out.push_back(std::string(factura::ofThisStation(r) ? "aqui" : rt::clip(r.getString(P.ESTACION))) + "|" +
                          std::to_string(r.getLong(P.CODIGOMUTUAL)) + "|" +
                          std::string(rt::clip(r.getString(P.NOMBRE))) + "|" + std::to_string(r.getLong(P.TILDE)) +
                          "|" + std::to_string(r.getLong(P.NROCOMPLEMENTO)) + "|" +
                          (r.getLong(P.PERIODO) ? rt::format(long(r.getLong(P.PERIODO)), "@d6") : "-"));
        }
        return out;
    }
    // Returns the list's 1-based row number for the name, and records a failure with 0 when no row
    // shows it.
    int rowOf(const std::string& name) const {
        for (std::size_t i = 0; i < list->rows().size(); ++i)
            if (shown()[i] == name) return int(i) + 1;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    void doubleClick(const std::string& name) {
        // Chooses the row first, so the double-click acts on that patient.
        list->rowChosen(rowOf(name));
        list->key(sh::browse::ListKey::DoubleClick);
    }
    void press(factura::invoices::MarkingButton b) { list->pressExtra(int(b)); }

    // The billing period is always the first day of its month.
    const long feb2024 = rt::date(2024, 2, 1);
    std::unique_ptr<ComplementMarking> marking;
    std::unique_ptr<BrowseLogic> list;
};

TEST_F(Marking, OffersThePatientsTheCoveragesRulesAllow) {
    const long feb10 = rt::date(2024, 2, 10), mar5 = rt::date(2024, 3, 5), jan31 = rt::date(2024, 1, 31);
    struct Case {
        int coverage;
        const char* name;
        int state;
        std::vector<ExitRow> exits = {};
        long authorised = 1;  // 0: no billing module
        const char* admission = "OK";
        int bill = 1;
        int centre = 12;
    };
    const Case cases[] = {
        // Billing type 3.
        {300, "ACTIVO", 1},
        {300, "ACTIVO SIN MARCA", 1, {}, 1, "OK", 0},
        {300, "ACTIVO SIN CODIGO DE ALTA", 1, {}, 1, ""},
        {300, "ACTIVO DE OTRO CENTRO", 1, {}, 1, "OK", 1, 13},
        {300, "EN OTRO ESTADO", 3},
        {300, "ALTA EN EL MES", 2, {{feb10}}},
        {300, "ALTA POSTERIOR", 2, {{mar5}}},
        {300, "ALTA ANTERIOR", 2, {{jan31}}},
        {300, "ALTA SIN EGRESO", 2},
        {300, "ALTA SIN CODIGO DE ALTA", 2, {{feb10}}, 1, ""},
        {300, "REINGRESO NO ES ALTA", 2, {{jan31}, {mar5, 2}}},
        {300, "LA ULTIMA ALTA DECIDE", 2, {{rt::date(2024, 1, 20)}, {rt::date(2024, 2, 15)}}},
        // Billing type 9: the exit's own date, the mark and the module's authorisation.
        {900, "T9 ACTIVO", 1, {}, 0},
        {900, "T9 ALTA EN EL MES SIN MARCA", 2, {{feb10}}},
        {900, "T9 ALTA EN EL MES CON MARCA", 2, {{feb10, 1, 1}}, rt::date(2024, 2, 29)},
        {900, "T9 AUTORIZADO DESPUES DEL MES", 2, {{mar5}}, rt::date(2024, 3, 1)},
        {900, "T9 ALTA POSTERIOR SIN AUTORIZACION", 2, {{mar5}}},
        {900, "T9 ALTA ANTERIOR CON MARCA", 2, {{jan31, 1, 1}}},
        // A coverage of special modules: a discharged patient needs the module, an active one not.
        {301, "ESPECIAL ALTA CON MODULO", 2, {{feb10}}},
        {301, "ESPECIAL ACTIVO SIN MODULO", 1, {}, 0},
    };
    // Affiliates run from 101 upward, one per case, so no two cases share a patient.
    long affiliate = 100;
    for (const Case& c : cases)
        person(c.coverage, ++affiliate, c.name, c.state, c.exits, c.authorised, c.admission, c.bill, c.centre);

    // Type 3 offers active patients and those whose last discharge falls in or after the month:
    // "ALTA ANTERIOR" (31 Jan) is left out, "LA ULTIMA ALTA DECIDE" (20 Jan then 15 Feb) is
    // offered. A type-2 row after a January exit does not count as a discharge.
    const std::vector<std::pair<int, Names>> offered = {
        {300, {"ACTIVO", "ALTA EN EL MES", "ALTA POSTERIOR", "LA ULTIMA ALTA DECIDE"}},
        {900, {"T9 ACTIVO", "T9 ALTA EN EL MES CON MARCA", "T9 ALTA POSTERIOR SIN AUTORIZACION"}},
        {301, {"ESPECIAL ACTIVO SIN MODULO", "ESPECIAL ALTA CON MODULO"}},
    };
    for (const auto& [coverage, names] : offered) {
        SCOPED_TRACE(coverage);
        ASSERT_TRUE(load(coverage, feb2024));
        EXPECT_EQ(shown(), names) << "in name order";
        // Every offered row starts unticked, whatever was marked before.
        for (const auto& r : list->rows()) EXPECT_EQ(r.record.getLong(rec::PacComplementos().TILDE), 0);
    }
}

// Authorised on the month's last day is offered; authorised a day later is not. The cases include
// leap and non-leap Februaries (2000 leap, 2100 not) and 30- and 31-day months.
TEST_F(Marking, TheAuthorisationTestTakesTheRealLengthOfTheMonth) {
    struct Case {
        int year, month, lastDay;
    };
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
                          {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}};
    int coverage = 910;
    long affiliate = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        const long last = rt::date(c.year, c.month, c.lastDay);
        EXPECT_EQ(factura::invoices::lastDayOfMonth(rt::date(c.year, c.month, 15)), last);
        // A fresh type-9 coverage per case (911, 912, ...) keeps earlier cases' patients out of
        // this list.
        EngineFolder::coverage(++coverage, 0, [](rt::Record& m) { m.set(rec::Mutuales().TIPOFACTURACION, 9); });
        // The exit lies 40 days after the month, so only the authorisation date decides which
        // patient is offered.
        const std::vector<ExitRow> later = {{last + 40}};
        person(coverage, ++affiliate, "HASTA EL ULTIMO DIA", 2, later, last);
        person(coverage, ++affiliate, "DESDE EL DIA SIGUIENTE", 2, later, last + 1);
        ASSERT_TRUE(load(coverage, rt::date(c.year, c.month, 1)));
        EXPECT_EQ(shown(), Names{"HASTA EL ULTIMO DIA"});
    }
}

TEST_F(Marking, EachLoadingRebuildsOnlyThisStationsRows) {
    person(300, 1, "GARCIA ANA", 1);
    person(300, 2, "PEREZ JUAN", 1);
    // A row of this station from an earlier marking, of another coverage: the loading removes it.
    row(factura::markingStation(), 43, 9, "DE UNA MARCA ANTERIOR", 1);
    row(kOtherStation, 300, 1, "GARCIA ANA", 1);
    // Both values are non-zero before loading; the loading must set both back to 0.
    vars.mismasSesionesOriginal = 1;
    vars.pacientesMarcados = 7;

    ASSERT_TRUE(load(300, feb2024));
    EXPECT_EQ(shown(), (Names{"GARCIA ANA", "PEREZ JUAN"})) << "another station's row is not listed";
    EXPECT_EQ(rowsOnDisk(), (Names{"OTRA ESTACION|300|GARCIA ANA|1|1|01/11/2024", "aqui|300|GARCIA ANA|0|0|-",
                                   "aqui|300|PEREZ JUAN|0|0|-"}));
    EXPECT_EQ(vars.pacientesMarcados, 0);
    EXPECT_EQ(vars.mismasSesionesOriginal, 0);

    // This station's ticks are billed; another station's, of the same coverage, centre
    // and period, are not.
    person(300, 3, "SOSA LUIS", 1);
    // The other station has ticked the same patient for the same coverage, centre and period. Only
    // this station's tick of "GARCIA ANA" reaches the billing.
    row(kOtherStation, 300, 3, "SOSA LUIS", 1, feb2024);
    doubleClick("GARCIA ANA");
    // The billing window's choice, as tickedPatients reads it.
    vars.coverage = 300;
    vars.period = feb2024;
    vars.centre = 12;
    Names billed;
    for (const rt::Record& p : factura::tickedPatients(vars))
        billed.push_back(std::string(rt::clip(p.getString(rec::Pacientes().NOMBRE))));
    EXPECT_EQ(billed, Names{"GARCIA ANA"});
}

TEST_F(Marking, AFailedLoadingRollsBackAndOpensNoWindow) {
    person(301, 1, "ACTIVO", 1);
    person(301, 2, "SIN MODULO ", 2, {{rt::date(2024, 2, 10)}}, 0);
    struct Case {
        const char* what;
        int coverage;
        const char* forced;  // a file whose next write fails
        std::string first;
        Names after;
    };
    const std::string earlier = "aqui|43|ANTERIOR|1|1|01/11/2024";
    // The coverage lookup and the forced deletion failure both leave the earlier row as it was.
    // The missing module stops after that row is gone, and the disk ends empty.
    const Case cases[] = {
        {"coverage missing", 777, nullptr, "Error al localizar Cobertura ...", {earlier}},
        {"row not deleted", 301, "PacComplementos", "Error al eliminar Tabla de fact. complementos...", {earlier}},
        {"module missing",
         301,
         nullptr,
         "Error al localizar MODULO ESPECIAL DEL PACIENTE: SIN MODULO .... ABORTANDO ...",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier row is written again only when the disk is empty, so every case starts from
        // it.
        if (rowsOnDisk().empty()) row(factura::markingStation(), 43, 9, "ANTERIOR", 1);
        if (c.forced) station.storage().failWrite(c.forced, 1, rt::FileSystemError);
        // Set to 1 before loading to show that a failed loading clears the choice.
        vars.complementoElegido = 1;
        const auto before = station.messages().shown().size();
        EXPECT_FALSE(load(c.coverage, feb2024));
        const auto& shownNow = station.messages().shown();
        // Each failure shows exactly two messages: its own cause, then one beginning "Error de
        // Transacción - ".
        ASSERT_EQ(shownNow.size(), before + 2);
        EXPECT_EQ(shownNow[before].text, c.first);
        EXPECT_EQ(shownNow[before + 1].text.rfind("Error de Transacción - ", 0), 0u) << shownNow[before + 1].text;
        EXPECT_EQ(vars.complementoElegido, 0);
        EXPECT_EQ(rowsOnDisk(), c.after) << "the loading's own transaction is undone";
        // Faults are cleared so the next case's writes succeed.
        station.storage().clearFaults();
    }
}

TEST_F(Marking, AFailedRowAddUndoesTheWholeSecondStep) {
    person(300, 1, "GARCIA ANA", 1);
    person(300, 2, "PEREZ JUAN", 1);
    // With two patients to add, the forced failure lands on adding a row, as the expected message
    // shows. Nothing of the loading remains, not even the row already added.
    station.storage().failWrite("PacComplementos", 2, rt::FileSystemError);
    EXPECT_FALSE(load(300, feb2024));
    EXPECT_EQ(station.messages().shown().at(0).text, "Error al agregar Tabla de fact. complementos...");
    EXPECT_EQ(rowsOnDisk(), Names{});
}

TEST_F(Marking, ADoubleClickTicksAndUnticksWithTheWindowsValues) {
    person(300, 1, "GARCIA ANA", 1);
    person(300, 2, "PEREZ JUAN", 1);
    // Loaded with complement number 3, so a tick writes number 3 and the February period.
    ASSERT_TRUE(load(300, feb2024, 3));

    doubleClick("PEREZ JUAN");
    EXPECT_EQ(rowsOnDisk(), (Names{"aqui|300|GARCIA ANA|0|0|-", "aqui|300|PEREZ JUAN|1|3|01/02/2024"}));
    // The tick's icon appears on the list row without reloading.
    EXPECT_EQ(list->rows()[1].icons[0], "Aceptar.ico") << "the list shows the tick at once";
    EXPECT_EQ(vars.pacientesMarcados, 1);
    doubleClick("PEREZ JUAN");
    EXPECT_EQ(rowsOnDisk(), (Names{"aqui|300|GARCIA ANA|0|0|-", "aqui|300|PEREZ JUAN|0|0|-"}));
    EXPECT_EQ(vars.pacientesMarcados, 0);

    // Without a number or a period nothing is ticked and the entry gets the focus.
    marking->numberAccepted(0);
    doubleClick("GARCIA ANA");
    EXPECT_EQ(station.messages().last().text, factura::invoices::kRowWithoutNumber);
    EXPECT_EQ(marking->takeFocus(), ComplementMarking::Focus::Number);
    marking->numberAccepted(2);
    // A period of 0 is refused as soon as it is entered.
    marking->periodAccepted(0);
    EXPECT_EQ(station.messages().last().text, factura::invoices::kEnterPeriod);
    doubleClick("GARCIA ANA");
    EXPECT_EQ(station.messages().last().text, factura::invoices::kRowWithoutPeriod);
    EXPECT_EQ(marking->takeFocus(), ComplementMarking::Focus::Period);
    EXPECT_EQ(vars.pacientesMarcados, 0);

    // A period typed in the middle of a month stands for its first day; only the billing
    // window's month is taken, since the complement bills that one.
    marking->periodAccepted(rt::date(2024, 3, 17));
    EXPECT_EQ(station.messages().last().text, std::string(factura::invoices::kOtherPeriod) + "02/2024");
    EXPECT_EQ(marking->period(), feb2024) << "the window shows the billing period again";
    EXPECT_EQ(marking->takeFocus(), ComplementMarking::Focus::Period);
    // 17 February is taken as 1 February, and the tick carries number 2 accepted above.
    marking->periodAccepted(rt::date(2024, 2, 17));
    doubleClick("GARCIA ANA");
    EXPECT_EQ(rowsOnDisk()[0], "aqui|300|GARCIA ANA|1|2|01/02/2024");
}

// Rows only grow where nobody removes those no station can claim: a station that no
// longer runs (gone, or renamed), and ticks for a period before the one now marked.
TEST_F(Marking, TheLoadingRemovesTheRowsNoStationClaims) {
    person(300, 1, "GARCIA ANA", 1);
    // Kept: the other station is running and the row is unticked. The January tick is removed
    // because it lies before February, while the March tick stays.
    row(kOtherStation, 300, 1, "GARCIA ANA", 0);                           // being marked there: stays
    row(kOtherStation, 300, 2, "TILDADO ANTES", 1, rt::date(2024, 1, 1));  // an earlier period's tick
    row(kOtherStation, 300, 3, "TILDADO DESPUES", 1, rt::date(2024, 3, 1));
    // A station name with no running program, and an empty one, are removed whatever their period.
    row("ESTACION QUE YA NO ESTA", 300, 4, "DE OTRA EPOCA", 1, feb2024);
    row("", 43, 5, "SIN ESTACION", 1, feb2024);
    ASSERT_TRUE(load(300, feb2024));
    EXPECT_EQ(rowsOnDisk(), (Names{"OTRA ESTACION|300|GARCIA ANA|0|0|-",
                                   "OTRA ESTACION|300|TILDADO DESPUES|1|1|01/03/2024", "aqui|300|GARCIA ANA|0|0|-"}));

    // Once the other station's program ended, its rows are nobody's either.
    otherStationRuns.reset();
    ASSERT_TRUE(load(300, feb2024));
    EXPECT_EQ(rowsOnDisk(), Names{"aqui|300|GARCIA ANA|0|0|-"});
}

TEST_F(Marking, TheNumberGoesUpToTwenty) {
    person(300, 1, "GARCIA ANA", 1);
    ASSERT_TRUE(load(300, feb2024));
    // 20 is accepted without a message.
    marking->numberAccepted(20);
    EXPECT_EQ(marking->number(), 20);
    EXPECT_TRUE(station.messages().shown().empty());
    // 21 is refused: the number becomes 0 and the number entry gets the focus.
    marking->numberAccepted(21);
    EXPECT_EQ(station.messages().last().text, factura::invoices::kNumberAbove20);
    EXPECT_EQ(marking->number(), 0);
    EXPECT_EQ(marking->takeFocus(), ComplementMarking::Focus::Number);
}

TEST_F(Marking, MarkAllUnmarkAllAndThePatientsOfTheOriginal) {
    for (long a : {1, 2, 3, 4}) person(300, a, ("PACIENTE " + std::to_string(a)).c_str(), 1);
    // The other station's row for patient 1 must stay unticked through marking all and unmarking
    // all.
    row(kOtherStation, 300, 1, "PACIENTE 1", 0);
    ASSERT_TRUE(load(300, feb2024, 2));

    press(factura::invoices::BMarcarTodos);
    EXPECT_EQ(vars.pacientesMarcados, 4);
    // All four rows ticked gives a progress of 100.
    EXPECT_EQ(marking->progress(), 100);
    press(factura::invoices::BDesmarcarTodos);
    EXPECT_EQ(vars.pacientesMarcados, 0);
    EXPECT_EQ(rowsOnDisk()[0], "OTRA ESTACION|300|PACIENTE 1|0|0|-") << "another station's rows are not touched";

    // Billed in the original of the period: patients 2 and 4 (4 of another centre's line
    // has no row here); patient 3 only in a complement, patient 1 only in another month.
    period = feb2024;
    originalLine(300, 2, 12, 5001);
    // An invoice line of code 5001 for coverage 300; presentation 1 is the original, 2 a
    // complement.
    auto line = [&](long affiliate, int presentation, long when, int centre) {
        const auto& FAC1 = rec::FacCue();
        auto& f = file(FAC1);
        f.rec().clear();
        f.rec().set(FAC1.CODIGO, 5001);
        f.rec().set(FAC1.CODIGOMUTUAL, 300);
        f.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(affiliate));
        f.rec().set(FAC1.CENTRO, centre);
        f.rec().set(FAC1.PERIODO, when);
        f.rec().set(FAC1.PRESENTACION, presentation);
        ASSERT_EQ(f.add(), 0);
    };
    // Patient 3 only in complement 2, patient 1 only in January, patient 4 in February's original,
    // and affiliate 9 at centre 13 with no row in the list.
    line(3, 2, feb2024, 12);
    line(1, 1, rt::date(2024, 1, 1), 12);
    line(4, 1, feb2024, 12);
    line(9, 1, feb2024, 13);
    // Marking all first shows that marking the original unticks those not billed in it: only
    // patients 2 and 4 stay ticked, with number 2.
    press(factura::invoices::BMarcarTodos);
    press(factura::invoices::BMarcarOriginal);
    EXPECT_EQ(rowsOnDisk(), (Names{"OTRA ESTACION|300|PACIENTE 1|0|0|-", "aqui|300|PACIENTE 1|0|0|-",
                                   "aqui|300|PACIENTE 2|1|2|01/02/2024", "aqui|300|PACIENTE 3|0|0|-",
                                   "aqui|300|PACIENTE 4|1|2|01/02/2024"}));
    EXPECT_EQ(vars.pacientesMarcados, 2);

    // Both need a period and a number.
    marking->numberAccepted(0);
    press(factura::invoices::BMarcarTodos);
    EXPECT_EQ(station.messages().last().text, factura::invoices::kEnterNumber);
    EXPECT_EQ(vars.pacientesMarcados, 2);
}

TEST_F(Marking, FacturarHandsTheChoiceOverAndSalirDoesNot) {
    person(300, 1, "GARCIA ANA", 1);
    ASSERT_TRUE(load(300, feb2024, 20));
    doubleClick("GARCIA ANA");
    // Handed over as mismasSesionesOriginal 1 when the complement is billed.
    marking->sameSessionsTicked(true);
    // Billing closes the list and hands over the choice.
    press(factura::invoices::BFacturarComplemento);
    EXPECT_TRUE(list->closing());
    EXPECT_EQ(vars.complementoElegido, 1);
    EXPECT_EQ(vars.presentacionComplemento, 21) << "complement 20 is presentation 21";
    EXPECT_EQ(vars.mismasSesionesOriginal, 1);

    // A reopening clears the choice; leaving by "Salir" keeps the ticks and bills nothing.
    ASSERT_TRUE(load(300, feb2024, 1));
    EXPECT_EQ(vars.complementoElegido, 0);
    EXPECT_EQ(vars.mismasSesionesOriginal, 0);
    doubleClick("GARCIA ANA");
    // Exit closes the list without handing anything over, but the tick written on disk stays.
    list->press(sh::browse::Button::Exit);
    EXPECT_TRUE(list->closing());
    EXPECT_EQ(vars.complementoElegido, 0);
    EXPECT_EQ(rowsOnDisk(), Names{"aqui|300|GARCIA ANA|1|1|01/02/2024"});

    // Complement 0 would hand the original over: refused.
    ASSERT_TRUE(load(300, feb2024, 0));
    press(factura::invoices::BFacturarComplemento);
    EXPECT_FALSE(list->closing());
    EXPECT_EQ(station.messages().last().text, factura::invoices::kRowWithoutNumber);
    EXPECT_EQ(vars.complementoElegido, 0);
}

TEST_F(Marking, AnEmptyListStillHandsOver) {
    ASSERT_TRUE(load(300, feb2024, 1));
    EXPECT_TRUE(list->rows().empty());
    // A double-click on an empty list shows nothing.
    list->key(sh::browse::ListKey::DoubleClick);
    EXPECT_TRUE(station.messages().shown().empty());
    // Billing still hands over: complement 1 becomes presentation 2, as 20 became 21 above.
    press(factura::invoices::BFacturarComplemento);
    EXPECT_EQ(vars.complementoElegido, 1);
    EXPECT_EQ(vars.presentacionComplemento, 2);
}

}  // namespace
