// The monthly sheets window without its display: what it lists, the name filter, the
// period range it prints, the signer checks before the haemodialysis sheet, and the
// prescribed sessions it reads and writes for this centre only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "matriz/sessions/monthly_sheets.h"
#include "matriz/sessions/prescribed_sessions.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheet_state.h"
#include "records/firmantes_planillas.h"
#include "records/parametros.h"
#include "runtime/messages/buttons.h"
#include "shared/browse/browse_logic.h"
#include "shared/files/checkopen.h"
#include "sheets_fixture.h"

namespace {

using namespace matriz::sessions;

// The fixture swaps each printing and browsing procedure for a recorder that appends to `calls`.
// The destructor restores the saved set so later tests get the real ones.
class Monthly : public sessions_test::Sheets {
protected:
    Monthly() {
        EXPECT_EQ(st.file(rec::FirmantesPlanillas()).create(), 0);
        EXPECT_EQ(st.file(rec::Parametros()).create(), 0);
        auto& p = sheetProcedures();
        saved_ = p;
        p.BROWSEFIRMANTES = [this] { calls.push_back("BROWSEFIRMANTES"); };
        p.WINCOBERTURA = [this] { calls.push_back("WINCOBERTURA"); };
        p.IMPRIMEPLANILLAHD = [this](long f, long t, double) { printed("HD", f, t); };
        p.IMPRIMEPLANILLAHDSC = [this](long f, long t, double) { printed("HDSC", f, t); };
        p.IMPRIMEPLANILLA = [this](long f, long t, int k) { printed("PLANILLA" + std::to_string(k), f, t); };
        p.IMPRIMEPLANILLATRAS = [this](long f, long t, int k) { printed("TRAS" + std::to_string(k), f, t); };
        CoberturaPlanillaHD = 0;
    }
    ~Monthly() override { sheetProcedures() = saved_; }

    void printed(const std::string& what, long from, long to) {
        // A call is recorded as its name plus the from and to months, so a March-only print reads
        // "HDSC 3-3".
        calls.push_back(what + " " + std::to_string(rt::monthOf(from)) + "-" + std::to_string(rt::monthOf(to)));
    }
    // The browse works on a copy of the window's declaration, but the window itself is kept in the
    // fixture so the tests can drive its filter and print actions.
    std::unique_ptr<sh::browse::BrowseLogic> open() {
        window = std::make_unique<MonthlySheets>();
        GlobalRequest = 0;
        auto b = std::make_unique<sh::browse::BrowseLogic>(
            std::make_unique<const sh::browse::BrowseDecl>(window->declaration()));
        b->setPageSize(10);
        b->open();
        b->windowOpened();
        return b;
    }
    std::vector<std::string> names(const sh::browse::BrowseLogic& b) {
        std::vector<std::string> out;
        for (const auto& r : b.rows()) out.push_back(r.record.getString(rec::PacSesionesMov().NOMBRE));
        return out;
    }
    void addSigner(int kind, int marked) {
        const auto& FIR = rec::FirmantesPlanillas();
        auto& f = st.file(FIR);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().clear();
        c.rec().set(FIR.CHECK, marked);
        c.rec().set(FIR.ES, kind);
        // The counter gives each signer a distinct name.
        c.rec().set(FIR.NOMBRE, "FIRMANTE " + std::to_string(++signers_));
        ASSERT_EQ(c.add(), 0);
    }
    void addDayNamed(long sheet, long fecha, const std::string& name) {
        addDay(sheet, fecha);
        auto& f = st.file(rec::PacSesionesMov());
        sh::OpenFiles held{&f};
        const auto& PAC51 = rec::PacSesionesMov();
        f.rec().clear();
        f.rec().set(PAC51.CODIGO, sheet);
        // The period is the first of the day's month, so 2 March 2026 is looked up under 1 March;
        // the row added just before must be found there.
        f.rec().set(PAC51.PERIODO, rt::date(rt::yearOf(fecha), rt::monthOf(fecha), 1));
        f.rec().set(PAC51.FECHA, fecha);
        ASSERT_EQ(f.get(PAC51.KeyUnica), 0);
        f.rec().set(PAC51.NOMBRE, name);
        ASSERT_EQ(f.put(), 0);
    }

    std::unique_ptr<MonthlySheets> window;
    std::vector<std::string> calls;
    SheetProcedures saved_;
    int signers_ = 0;
};

TEST_F(Monthly, ListsThisCentresDaysAndFiltersOnTheWholeName) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    addSheet(2, "GOMEZ ANA", 1, 27);
    addSheet(3, "OTRO CENTRO", 2, 27);
    addDayNamed(1, day(2026, 3, 2), "PEREZ JUAN");
    addDayNamed(2, day(2026, 3, 3), "GOMEZ ANA");
    addDayNamed(3, day(2026, 3, 4), "OTRO CENTRO");
    auto b = open();
    // Only centre 1's days are listed, and the filter needs the whole name: "GOMEZ" alone empties
    // the list until showAll.
    EXPECT_EQ(names(*b), (std::vector<std::string>{"PEREZ JUAN", "GOMEZ ANA"}));
    window->values.nombrePaciente = "GOMEZ ANA";
    window->filter();
    EXPECT_EQ(names(*b), std::vector<std::string>{"GOMEZ ANA"});
    window->values.nombrePaciente = "GOMEZ";
    window->filter();
    EXPECT_TRUE(names(*b).empty()) << "a part of a name matches nothing";
    window->showAll();
    EXPECT_EQ(names(*b).size(), 2u);
}

TEST_F(Monthly, ThePeriodRangeIsThisCentresEarliestTwoPeriods) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    addSheet(3, "OTRO CENTRO", 2, 27);
    addDay(3, day(2026, 2, 3));  // another centre's earlier period
    // Days are added in the order May, March, April. The range is still this centre's earliest two
    // periods, March and April, and centre 2's February is ignored.
    for (int m : {5, 3, 4}) addDay(1, day(2026, m, 2));
    auto b = open();
    const PeriodRange r = window->periodRange();
    EXPECT_EQ(r.from, day(2026, 3, 1));
    EXPECT_EQ(r.to, day(2026, 4, 1));
}

TEST_F(Monthly, TheHaemodialysisSheetPrintsOnlyWithOneDoctorAndOneTechnicianAtMost) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    addDay(1, day(2026, 3, 2));
    auto b = open();
    addSigner(1, 1);
    addSigner(1, 1);
    window->printHaemodialysis();
    // rfind with position 0 checks that the message starts with this text; with two marked doctors
    // nothing is printed.
    EXPECT_EQ(st.messages().last().text.rfind("Ha especificado más de un profesional MÉDICO", 0), 0u);
    EXPECT_TRUE(calls.empty()) << "nothing prints";

    // One doctor, no technician: offered the signers (declined), then it prints all the same.
    sh::OpenFiles held{&st.file(rec::FirmantesPlanillas())};
    // The signer file is emptied while held open, so the next add leaves a single doctor.
    ASSERT_EQ(st.file(rec::FirmantesPlanillas()).empty(), 0);
    addSigner(1, 1);
    // Declining the signer offer keeps BROWSEFIRMANTES out of `calls`. The coverage prompt still
    // runs, then the March-only print.
    st.messages().answer(rt::ButtonNo);
    window->printHaemodialysis();
    EXPECT_EQ(st.messages().last().text.rfind("NO Ha especificado TÉCNICO alguno", 0), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"WINCOBERTURA", "HDSC 3-3"}));

    // Closing the coverage prompt prints nothing.
    calls.clear();
    // This prompt sets the cancelled response, and the print must stop right after it.
    sheetProcedures().WINCOBERTURA = [this] {
        calls.push_back("WINCOBERTURA");
        GlobalResponse = glo::RequestCancelled;
    };
    st.messages().answer(rt::ButtonNo);
    window->printHaemodialysis();
    EXPECT_EQ(calls, std::vector<std::string>{"WINCOBERTURA"});
}

TEST_F(Monthly, OptionAPrintsBothSheetsOfTheRangeAndSaysWhenNoComplementaryRowExists) {
    addSheet(1, "PEREZ JUAN", 1, 27);
    addDay(1, day(2026, 3, 2), 1, 1);
    addDay(1, day(2026, 4, 2), 1, 1);
    auto b = open();
    // The queued answers choose "Opción A" and then confirm twice. Both days are numbered into
    // sheet 1, so after the two prints for March to April no complementary row exists.
    st.messages().answer(rt::ButtonAbort);  // "Opción A"
    st.messages().answer(rt::ButtonYes);
    st.messages().answer(rt::ButtonYes);
    window->printSheets();
    EXPECT_EQ(calls, (std::vector<std::string>{"PLANILLA1 3-4", "TRAS1 3-4"}));
    EXPECT_EQ(st.messages().last().text, kNoComplementary);
}

TEST_F(Monthly, GenerationAsksForThePrescribedSessionsFirst) {
    auto b = open();
    window->values.desde = day(2026, 3, 1);
    window->values.hasta = day(2026, 3, 31);
    window->values.prescribed = 0;
    // With 0 prescribed, generation stops with kNoPrescribed and hands focus back to the
    // prescribed entry.
    window->generate();
    EXPECT_EQ(st.messages().last().text, kNoPrescribed);
    EXPECT_EQ(window->takeFocus(), Focus::Prescribed);
    window->values.prescribed = 12;
    st.messages().answer(rt::ButtonNo);
    window->generate();
    // The confirmation shows the prescribed count; declining it leaves the focus on the prescribed
    // entry again.
    EXPECT_EQ(st.messages().last().text, "Las sesiones prescriptas para el mes vigente son:12||Está Ud. de Acuerdo ?");
    EXPECT_EQ(st.messages().last().captions.substr(0, 4), "OK,S");
    EXPECT_EQ(window->takeFocus(), Focus::Prescribed);
}

class Prescribed : public sessions_test::Sheets {
protected:
    Prescribed() { EXPECT_EQ(st.file(rec::Parametros()).create(), 0); }
    void addRow(short centre, int sessions) {
        const auto& PAR = rec::Parametros();
        auto& f = st.file(PAR);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().clear();
        // Each row is keyed by CODIGO 1 and told apart only by CENTRO.
        c.rec().set(PAR.CODIGO, 1.0);
        c.rec().set(PAR.CENTRO, centre);
        c.rec().set(PAR.SESIONESPRESCRIPTAS, sessions);
        ASSERT_EQ(c.add(), 0);
    }
    // Switches GLO::Cuenta for the read and then restores it, so the rest of the test keeps centre
    // 1 as the current centre.
    int valueOf(short centre) {
        const short saved = GLO::Cuenta;
        GLO::Cuenta = centre;
        const int v = readPrescribed();
        GLO::Cuenta = saved;
        return v;
    }
};

// Reads and writes touch only the row of the current centre, centre 1. When the first write fails,
// writePrescribed returns false, leaves a message starting with kPrescribedWriteFailed and keeps
// the stored value at 14.
TEST_F(Prescribed, AreThisCentresValueAndAFailedWriteIsReported) {
    addRow(1, 12);
    addRow(2, 13);
    EXPECT_EQ(readPrescribed(), 12);
    EXPECT_TRUE(writePrescribed(14));
    EXPECT_EQ(valueOf(1), 14);
    EXPECT_EQ(valueOf(2), 13) << "another centre keeps its own";
    st.storage().failWrite("Parametros", 1, 90);
    EXPECT_FALSE(writePrescribed(15));
    EXPECT_EQ(st.messages().last().text.rfind(kPrescribedWriteFailed, 0), 0u);
    EXPECT_EQ(valueOf(1), 14);
}

}  // namespace
