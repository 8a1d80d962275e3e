// Type-10 transport billing: distance x 2 x sessions x km price by the patient's module, the
// cap of 13 sessions outside 7316, the offered transport sessions, 7313's kilometres beyond
// module "A", modules without transport, the stops and the failed writes; and the complement
// over the ticked patients.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
constexpr const char* kEngine = "FACTURATIPO10TRASLADOS";
constexpr const char* kComplement = "COMPLEMENTOTIPO10TRASLADOS";

class Type10Transport : public EngineFolder {
public:
    Type10Transport() : EngineFolder(10) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int c : {7301, 7313, 7316}) {
            coverage(c, 5000);
            // The transport practice code is the module's code + 1.
            price(c, "1", "100000.00", 270101, "20.00");
            price(c, "5", "50000.00", 270105, "20.00");
            price(c, "A", "0", 270110, "20.00");
            price(c, "B", "0", 270120, "2.00");
            price(c, "C", "0", 270130, "20.00");
        }
        // Module "A" of 7313 includes 20 km.
        auto& f = file(MOD);
        f.rec().clear();
        f.rec().set(MOD.COBERTURA, 7313);
        f.rec().set(MOD.MODULO, "A");
        f.rec().set(MOD.TIPO, 1);
        ASSERT_EQ(f.get(MOD.KeyCobModTipo), 0);
        f.rec().set(MOD.KMSDESCUENTO, rt::Decimal(20));
        ASSERT_EQ(f.put(), 0);
    }

    static Tweak module(const char* code, const char* km, long sessions = 12, const char* offered = "") {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.SESIONES, sessions);
            m.set(PAC3.MODULO, code);
            m.set(PAC3.DISTANCIA, *rt::Decimal::parse(km));
            m.set(PAC3.SESIONESTRASLADO, offered);
        };
    }
    static Tweak leftWith(const char* code, const char* km) {
        return [=](rt::Record& p, rt::Record& m) {
            module(code, km)(p, m);
            p.set(PAC.ESTADO, 2);
        };
    }
};

TEST_F(Type10Transport, Coverage7301BillsTheDistanceByModule) {
    // Module "1": 10.5 x 2 x 12 x 20.00 = 5040.00, dialysis type 21.
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10.5"));
    // Module "A" with 18 sessions offered and accepted: 10.5 x 2 x 18 x 20.00 = 7560.00; the
    // line keeps the 12 sessions under 7301.
    patient(7301, 102, "BENITEZ, BRUNO", module("A", "10.5", 12, "18"));
    // Module "A" with 20 sessions: capped at 13, 5 x 2 x 13 x 20.00 = 2600.00.
    patient(7301, 103, "CASTRO, CARLA", module("A", "5", 20));
    // No transport for him: no line.
    patient(7301, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        module("A", "5")(p, m);
        m.set(PAC3.SINTRASLADO, 1);
    });
    // Module "C" has no transport: the notice, the question answered Yes, no line.
    patient(7301, 105, "ESPINOSA, EVA", module("C", "5"));
    // Module "5" bills no transport.
    patient(7301, 106, "FUNES, FABIO", module("5", "5"));
    ASSERT_TRUE(run(kEngine, 7301, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270102", 12, "5040.00", "1", 21},
                              {"BENITEZ, BRUNO", 1, "270111", 12, "7560.00", "A", 2},
                              {"CASTRO, CARLA", 1, "270111", 20, "2600.00", "A", 2},
                          }));
    expectText("types/type10/expected/transport_7301.txt");
}

TEST_F(Type10Transport, OfferedSessionsDeclinedKeepThePrescribedOnes) {
    patient(7316, 101, "ALVAREZ, ANA", module("A", "10.5", 12, "18"));
    station.messages().answer(rt::ButtonNo);
    ASSERT_TRUE(run(kEngine, 7316, period));
    // 10.5 x 2 x 12 x 20.00.
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 1, "270111", 12, "5040.00", "A", 2}}));
}

TEST_F(Type10Transport, Coverage7313BillsTheKilometresBeyondModuleA) {
    // Module "B" at 30 km, 20 included by module "A": (60 - 40) x 12 x 2.00 = 480.00.
    patient(7313, 101, "ALVAREZ, ANA", module("B", "30"));
    // At 15 km he is nearer than the included distance: nothing, no line; when he left, his
    // line of 0 (nothing owed back).
    patient(7313, 102, "BENITEZ, BRUNO", module("B", "15"));
    patient(7313, 103, "CASTRO, CARLA", leftWith("B", "15"));
    discharge(7313, 103, rt::date(2024, 4, 2), 1);
    // Module "A" carries its transport under 7313.
    patient(7313, 104, "DIAZ, DIEGO", module("A", "30", 20));
    ASSERT_TRUE(run(kEngine, 7313, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 1, "270121", 12, "480.00", "B", 2},
                                            {"CASTRO, CARLA", 1, "270121", 12, "0.00", "B", 2}}));
    numberInvoices();
    // 7316 does not cap: 10 x 2 x 20 x 20.00 = 8000.00 on 20 sessions.
    patient(7316, 105, "ESPINOSA, EVA", module("A", "10", 20));
    ASSERT_TRUE(run(kEngine, 7316, period));
    EXPECT_EQ(lines(122), (std::vector<Line>{{"ESPINOSA, EVA", 1, "270111", 20, "8000.00", "A", 2}}));
}

TEST_F(Type10Transport, StopsLeaveTheFolderAsItWas) {
    struct Case {
        const char* what;
        Tweak tweak;
        int answer;
        const char* message;
        const char* engine = kEngine;
        long left = 0;  // the day of an unmarked discharge
    };
    const std::vector<Case> cases = {
        {"unknown module", module("Z", "5"), 0, "Error al localizar MODULO del Paciente: BENITEZ, BRUNO ABORTANDO"},
        {"module without transport, No", module("C", "5"), rt::ButtonNo, "¿DESEA CONTINUAR FACTURANDO?"},
        {"no billing module", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         0, "El Paciente: BENITEZ, BRUNO"},
        {"complement, unknown module", module("Z", "5"), 0,
         "Error al localizar MODULO del Paciente: BENITEZ, BRUNO ABORTANDO", kComplement},
        // An active patient without a price row gets no line; one who left stops the run.
        {"complement, no price row for a discharged patient", leftWith("Q", "5"),
         0, "Error al localizar MODULO del Paciente: BENITEZ, BRUNO ABORTANDO", kComplement, rt::date(2024, 4, 2)},
    };
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10"));
    tick(7301, 101, period);
    price(7301, "Z", "0", 270190, "20.00");
    long affiliate = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patient(7301, ++affiliate, "BENITEZ, BRUNO", c.tweak);
        if (c.left) discharge(7301, affiliate, c.left, 0);
        tick(7301, affiliate, period);
        if (c.answer) {
            station.messages().answer(rt::ButtonOk);
            station.messages().answer(c.answer);
        }
        const auto before = snapshot();
        EXPECT_FALSE(run(c.engine, 7301, period, c.engine == kComplement ? 2 : 0));
        EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
        EXPECT_EQ(snapshot(), before);
        auto& f = file(PAC);
        f.rec().clear();
        f.rec().set(PAC.CODIGOMUTUAL, 7301);
        f.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(f.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(f.erase(), 0);
    }
}

TEST_F(Type10Transport, AFailedWriteLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10"));
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 7301, period); });
}

TEST_F(Type10Transport, TheComplementBillsTheTickedPatients) {
    price(7313, "4", "40000.00", 270104, "20.00");
    price(7313, "01", "0", 270100, "20.00");
    price(7313, "X", "0", 270190, "20.00");
    // Module "4" under 7313: by distance in the complement, 10 x 2 x 12 x 20.00 = 4800.00, type 24.
    patient(7313, 101, "ALVAREZ, ANA", module("4", "10"));
    // Module "01" reads as "1": 5 x 2 x 12 x 20.00 = 2400.00, type 21.
    patient(7313, 102, "BENITEZ, BRUNO", module("01", "5"));
    // No price row for an active patient: no line, no message, not counted.
    patient(7313, 103, "CASTRO, CARLA", module("Q", "5"));
    // Left in April unmarked with a code the rules do not know: amount 0, no line.
    patient(7313, 104, "DIAZ, DIEGO", leftWith("X", "5"));
    discharge(7313, 104, rt::date(2024, 4, 2), 0);
    // Left on the 5th unmarked: passed over, not even recorded.
    patient(7313, 105, "ESPINOSA, EVA", leftWith("1", "5"));
    discharge(7313, 105, rt::date(2024, 3, 5), 0);
    // Left on the 20th, marked: 2.7 x 2 x 12 x 20.00 = 1296.00.
    patient(7313, 106, "FUNES, FABIO", leftWith("1", "2.7"));
    discharge(7313, 106, rt::date(2024, 3, 20), 1);
    // Module "A" under 7313 carries its transport: nothing.
    patient(7313, 107, "GOMEZ, GUIDO", module("A", "30", 18));
    for (long a = 101; a <= 107; ++a) tick(7313, a, period);
    ASSERT_TRUE(run(kComplement, 7313, period, 2)) << texts().back();
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270105", 12, "4800.00", "4", 24},
                              {"BENITEZ, BRUNO", 1, "270101", 12, "2400.00", "01", 21},
                              {"FUNES, FABIO", 1, "270102", 12, "1296.00", "1", 21},
                          }));
    // 4800 + 2400 + 1296; three patients.
    EXPECT_EQ(headers().at(0).total, "8496.00");
    EXPECT_EQ(headers().at(0).capitas, "3.00");
    // Only the billed patients are kept for the run.
    EXPECT_EQ(recordedPatients(), (std::vector<long>{101, 102, 106}));
    expectText("types/type10/expected/transport_complement_7313.txt");
}

TEST_F(Type10Transport, AFailedWriteOfTheComplementLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10"));
    tick(7301, 101, period);
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure&) { return run(kComplement, 7301, period, 2); });
}

}  // namespace
