// Billing type 9: a dialysis line by module or by session and a transport line by the
// declared distance; the first dialysis against the billed month (its real length), the
// discharged patient's question, the earlier prices of a period before the limit date,
// the stops and failed writes that leave the folder as it was.
#include <gtest/gtest.h>

#include <string>

#include "factura/support/engine_folder.h"
#include "records/mutuales.h"
#include "records/mutuales_pre.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
// Record layouts for patients, their dialysis modules, coverages and a coverage's earlier prices;
// tests set fields through these and then read them back.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::MutualesPreFile& MUT2 = rec::MutualesPre();
constexpr const char* kEngine = "FACTURATIPO9";

class Type9 : public EngineFolder {
public:
    // The earlier-prices file joins the folder's opened files, so a test can add a record to it
    // through file(MUT2) before running the engine.
    Type9() : EngineFolder(9) { open.take(file(MUT2)); }

    void SetUp() override {
        // Every test bills March 2024 unless it passes its own period to run.
        period = rt::date(2024, 3, 1);
        // Coverage 90 carries a module price of 1000, which appears as each module line's
        // "1000.00" and as the header's capita.
        coverage(90, 1000, [](rt::Record& c) { prices(c); });
    }

    // Current prices are 90 per session, 150 per acute session and 3 per km, with transport
    // included. For example, 12 acute sessions cost 12 x 150 = 1800.
    static void prices(rt::Record& c) {
        c.set(MUT.VALORSESIONH, 90.0);
        c.set(MUT.HDAGUDA, 150.0);
        c.set(MUT.KMVALOR, rt::Decimal(3));
        c.set(MUT.INCLUYETRASLADOS, rt::Decimal(1));
    }

    // A patient 25 km away, first on dialysis on `first`, prescribed `prescribed` sessions.
    void onDialysis(int coverage, long affiliate, const char* name, int kind, int sessions, long first,
                    const char* prescribed, int patientType = 1) {
        // p is the patient record and m its module record. The distance is always 25 km, which
        // every transport amount below multiplies. FECHAAUTORIZACION holds the first dialysis, and
        // SESIONESINGRESO holds the prescribed sessions as text.
        patient(coverage, affiliate, name, [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, kind);
            p.set(PAC.SESIONES, sessions);
            p.set(PAC.TIPOPACIENTE, patientType);
            m.set(PAC3.DISTANCIA, rt::Decimal(25));
            m.set(PAC3.FECHAAUTORIZACION, first);
            m.set(PAC3.SESIONESINGRESO, prescribed);
        });
    }
};

TEST_F(Type9, BillsEachPatientByModuleOrSessionAndItsTransport) {
    onDialysis(90, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 10), "1");
    onDialysis(90, 102, "BENITEZ, BRUNO", 5, 12, rt::date(2024, 3, 10), "13");
    // Patient type 3 with dialysis kind 2 makes CASTRO the acute case, so no transport line is
    // expected for her.
    onDialysis(90, 103, "CASTRO, CARLA", 2, 12, rt::date(2024, 1, 10), "12", 3);
    // The first dialysis falls in April, after the billed month, so the engine must write nothing
    // for DIAZ.
    onDialysis(90, 104, "DIAZ, DIEGO", 1, 1, rt::date(2024, 4, 1), "1");
    onDialysis(90, 105, "FUNES, FABIO", 1, 1, rt::date(2024, 1, 10), "1");
    {
        // FUNES is read back by coverage, affiliate and centre, given ESTADO 2 and rewritten
        // before the discharge is recorded, so the run meets a patient who has gone.
        auto& p = file(PAC);
        p.rec().set(PAC.CODIGOMUTUAL, 90);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(105));
        p.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        p.rec().set(PAC.ESTADO, 2);
        ASSERT_EQ(p.put(), 0);
    }
    // The discharge falls inside March with mark 1, which is why FUNES is still billed for the
    // month.
    discharge(90, 105, rt::date(2024, 3, 20), 1);
    ASSERT_TRUE(run(kEngine, 90, period));
    // The BENITEZ transport is 25 x 2 x 12 x 3 = 1800: distance, both ways, sessions and price per
    // km.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              // On dialysis before the month: the module; DPCA travels once (25 x 2 x 1 x 3).
                              {"ALVAREZ, ANA", 0, "Ses1Mod/T", 1, "1000.00", "", 1},
                              {"ALVAREZ, ANA", 3, "25", 1, "150.00", "", 1},
                              // First dialysis in the month, fewer sessions than prescribed: 12 x 90.
                              {"BENITEZ, BRUNO", 0, "Ses1Mod/T", 12, "1080.00", "", 5},
                              {"BENITEZ, BRUNO", 3, "25", 12, "1800.00", "", 5},
                              // Acute: 12 sessions at the acute price, no transport line.
                              {"CASTRO, CARLA", 0, "Ses1Mod/T", 12, "1800.00", "270123", 2},
                              // DIAZ starts next month: nothing. FUNES, gone, billed by module.
                              {"FUNES, FABIO", 0, "Ses1Mod/T", 1, "1000.00", "", 1},
                              {"FUNES, FABIO", 3, "25", 1, "150.00", "", 1},
                          }));
    // The total 6980.00 is 1150 + 1080 + 1800 + 1800 + 1150, the sum of the seven lines. "4
    // Afiliados" counts ALVAREZ, BENITEZ, CASTRO and FUNES, with DIAZ left out.
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "6980.00", "4.00", "Periodo 03/2024 - 4 Afiliados", "1000.00"}}));
    // The printed report must match the stored expected text byte for byte.
    expectText("types/type9/expected/month.txt");
}

TEST_F(Type9, AFirstDialysisOnTheLastDayOfALeapFebruaryIsWithinIt) {
    onDialysis(90, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 29), "1");
    ASSERT_TRUE(run(kEngine, 90, rt::date(2024, 2, 1)));
    // Two lines, module and transport, show the 29th was read as inside the month; a patient
    // judged after it gets no line, like DIAZ.
    EXPECT_EQ(lines(121).size(), 2u);
}

TEST_F(Type9, APeriodBeforeTheLimitDateBillsTheEarlierPrices) {
    coverage(91, 1000, [](rt::Record& c) {
        prices(c);
        // The limit date is stored as the digits of 1 July 2024, so a June period lies before it
        // and needs the earlier prices.
        c.set(MUT.FECHAMONTOS, std::to_string(rt::date(2024, 7, 1)));
    });
    onDialysis(91, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 10), "1");
    // No earlier prices: refused.
    EXPECT_FALSE(run(kEngine, 91, rt::date(2024, 6, 1)));
    EXPECT_EQ(texts().back(), "ERROR AL LOCALIZAR COBERTURA con datos históricos .... EL PROCESO ABORTARÁ.");
    // The refusal must leave no header behind.
    EXPECT_TRUE(headers().empty());
    auto& pre = file(MUT2);
    pre.rec().clear();
    pre.rec().set(MUT2.CODIGO, 91);
    // AUDITORIA dates the earlier prices from 1 January 2024; a period before that date triggers
    // the question.
    pre.rec().set(MUT2.AUDITORIA, std::to_string(rt::date(2024, 1, 1)));
    pre.rec().set(MUT2.IMPORTECAPITA, rt::Decimal(800));
    pre.rec().set(MUT2.VALORSESIONH, rt::Decimal(70));
    pre.rec().set(MUT2.KMVALOR, rt::Decimal(2));
    pre.rec().set(MUT2.FACTURATRASLADOS, rt::Decimal(1));
    ASSERT_EQ(pre.add(), 0);
    // Before the earlier prices' own date the user is asked; "Abortar" leaves nothing.
    EXPECT_FALSE(run(kEngine, 91, rt::date(2023, 12, 1)));
    EXPECT_TRUE(headers().empty());
    // June: the earlier module (800) and km (2.00): 25 x 2 x 1 x 2.
    ASSERT_TRUE(run(kEngine, 91, rt::date(2024, 6, 1)));
    // The header code is read from the run instead of being assumed, since earlier runs in this
    // test wrote nothing.
    const long code = headers().at(0).code;
    EXPECT_EQ(lines(code), (std::vector<Line>{{"ALVAREZ, ANA", 0, "Ses1Mod/T", 1, "800.00", "", 1},
                                              {"ALVAREZ, ANA", 3, "25", 1, "100.00", "", 1}}));
    // The header's capita comes from the earlier record's IMPORTECAPITA, not from the coverage's
    // 1000.
    EXPECT_EQ(headers().at(0).capita, "800.00");
}

// ALVAREZ, a patient who bills without trouble, is present in every case. Each case adds one
// faulty patient and takes a snapshot, then expects the run to fail with the message and leave the
// folder identical to that snapshot.
TEST_F(Type9, StopsLeaveNothingOfTheRun) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string message;
    } cases[] = {
        {"a haemodialysis patient is checked first",
         [&] { onDialysis(90, 102, "BENITEZ, BRUNO", 2, 12, rt::date(2024, 1, 10), "12"); }, "Carece de Localidad"},
        {"no distance declared",
         [&] {
             // No DISTANCIA is set on the module record, which is the missing distance this case
             // needs.
             patient(90, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
                 p.set(PAC.TIPODIALISIS, 1);
                 p.set(PAC.SESIONES, 1);
                 m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 1, 10));
                 m.set(PAC3.SESIONESINGRESO, "1");
             });
         },
         "NO SE HAN DECLARADO KMS. SOBRE EL PACIENTE: CASTRO, CARLA .. EL PROCESO ABORTARÁ"},
        {"no first dialysis", [&] { onDialysis(90, 104, "DIAZ, DIEGO", 1, 1, 0, "1"); },
         "No se ha hallado la fecha de la 1ra.diálisis del módulo del paciente: DIAZ, DIEGO"},
    };
    onDialysis(90, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 10), "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const auto before = snapshot();
        EXPECT_FALSE(run(kEngine, 90, period));
        EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
        EXPECT_EQ(snapshot(), before);
        rt::FileCursor t(file(PAC));
        // Erasing every patient except 101 after each case lets the next case start with ALVAREZ
        // alone.
        for (t.setOrder(); t.next() == 0;) {
            if (t.rec().getDecimal(PAC.NROAFILIADO) != rt::Decimal(101)) {
                ASSERT_EQ(t.erase(), 0);
            }
        }
    }
}

// Builds a month with ticked patients for the complement engine, which bills only the ticked
// patients and then clears their billing mark.
class Type9Complement : public Type9 {
public:
    // Each leaving patient starts on dialysis in January, is given ESTADO 2, and is then
    // discharged on date with mark deciding whether its month is billed.
    void leaves(long affiliate, const char* name, long date, int mark) {
        onDialysis(90, affiliate, name, 1, 1, rt::date(2024, 1, 10), "1");
        auto& p = file(PAC);
        p.rec().set(PAC.CODIGOMUTUAL, 90);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        p.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        p.rec().set(PAC.ESTADO, 2);
        ASSERT_EQ(p.put(), 0);
        discharge(90, affiliate, date, mark);
    }
    // Reads FACTURAR for the patient under coverage 90 through a fresh cursor, so it sees what the
    // run last wrote.
    long billingMark(long affiliate) {
        rt::FileCursor c(rt::fileOf(PAC));
        c.rec().set(PAC.CODIGOMUTUAL, 90);
        c.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        c.rec().set(PAC.CODIGOCENTRO, kCentre);
        EXPECT_EQ(c.get(PAC.KeyMutualAfi), 0);
        return long(c.rec().getLong(PAC.FACTURAR));
    }
    void month() {
        onDialysis(90, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 10), "1");
        onDialysis(90, 102, "BENITEZ, BRUNO", 5, 15, rt::date(2024, 3, 10), "16");
        leaves(107, "GOMEZ, GABRIEL", rt::date(2024, 4, 5), 0);  // left after the month
        leaves(108, "HERRERA, HUGO", rt::date(2024, 3, 5), 0);   // left in it, its month not billed
        leaves(109, "IBANEZ, IRMA", rt::date(2024, 3, 5), 1);    // left in it, billed
        // All five patients are ticked for March, including HERRERA, whom the run must still skip.
        for (long a : {101, 102, 107, 108, 109}) tick(90, a, period);
    }
};

TEST_F(Type9Complement, BillsTheTickedPatientsByTheChoice) {
    month();
    vars.opcionFacturar = 1;
    // Option 1 bills module or sessions together with transport.
    ASSERT_TRUE(run("COMPLEMENTOTIPO9", 90, period, 2));
    // HERRERA is absent because it left within March with mark 0. BENITEZ is paid 13 x 90 = 1170.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 0, "Ses1Mod/T", 1, "1000.00", "", 1},
                              {"ALVAREZ, ANA", 3, "25", 1, "150.00", "", 1},
                              // First dialysis in the month, 15 of 16 prescribed: 13 sessions paid at 90,
                              // and the transport of 13 (25 x 2 x 13 x 3).
                              {"BENITEZ, BRUNO", 0, "Ses1Mod/T", 15, "1170.00", "", 5},
                              {"BENITEZ, BRUNO", 3, "25", 15, "1950.00", "", 5},
                              // Left after the month: the module without a question.
                              {"GOMEZ, GABRIEL", 0, "Ses1Mod/T", 1, "1000.00", "", 1},
                              {"GOMEZ, GABRIEL", 3, "25", 1, "150.00", "", 1},
                              // Left in the month with its mark: asked, by module.
                              {"IBANEZ, IRMA", 0, "Ses1Mod/T", 1, "1000.00", "", 1},
                              {"IBANEZ, IRMA", 3, "25", 1, "150.00", "", 1},
                          }));
    // The total 6570.00 is 1150 + 1170 + 1950 + 1150 + 1150. "4 Afiliados" counts ALVAREZ,
    // BENITEZ, GOMEZ and IBANEZ.
    EXPECT_EQ(headers().at(0), (Header{121, 1, 2, "6570.00", "4.00", "Periodo 03/2024 - 4 Afiliados", "1000.00"}));
    EXPECT_EQ(billingMark(107), 0);
    EXPECT_EQ(billingMark(109), 0);
    // Billed patients have FACTURAR cleared to 0, while HERRERA, left unbilled, keeps 1.
    EXPECT_EQ(billingMark(108), 1);
    expectText("types/type9/expected/complement.txt");
}

TEST_F(Type9Complement, OnlyThePatientsBilledLeaveTheBilling) {
    month();
    vars.opcionFacturar = 4;  // transport beyond 80 km: nothing of type 9
    ASSERT_TRUE(run("COMPLEMENTOTIPO9", 90, period, 2));
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    // When nothing is billed, the marks stay at 1, so a later run can still take these patients.
    EXPECT_EQ(billingMark(107), 1);
    EXPECT_EQ(billingMark(109), 1);
    vars.opcionFacturar = 3;
    // The patients are still marked, so option 3 bills them again, this time only with transport
    // lines under the next header code, 122.
    ASSERT_TRUE(run("COMPLEMENTOTIPO9", 90, period, 2));
    for (const Line& l : lines(122)) EXPECT_EQ(l.kind, 3) << l.name;
    // The four transport lines belong to the four patients billed under option 1; HERRERA is
    // skipped again.
    EXPECT_EQ(lines(122).size(), 4u);
}

TEST_F(Type9, AFailedWriteLeavesTheFolderAsItWas) {
    onDialysis(90, 101, "ALVAREZ, ANA", 1, 1, rt::date(2024, 2, 10), "1");
    // Each entry names a file, a count and the expected message. The run must fail with that
    // message and leave the folder as it was before the run.
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 90, period); });
}

}  // namespace
