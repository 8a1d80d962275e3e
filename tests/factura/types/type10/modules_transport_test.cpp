// Type-10 modules and transport together: the module line, then the transport line from
// the same record; the zero transport lines of 7313 and 7316, the discharged 7316 patient
// priced by the routines of the capita and its transport, the stops and failed writes; and
// the complement over the ticked patients.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
constexpr const char* kEngine = "FACTURATIPO10MYT";
constexpr const char* kComplement = "COMPLEMENTOTIPO10MYT";

class Type10Myt : public EngineFolder {
public:
    Type10Myt() : EngineFolder(10) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int c : {7301, 7313, 7316}) {
            coverage(c, 5000);
            // The transport practice code is the module's code + 1.
            price(c, "1", "100000.00", 270101, "20.00");
            price(c, "4", "40000.00", 270104, "20.00");
            price(c, "A", "0", 270110, "20.00");
            price(c, "B", "0", 270120, "2.00");
            price(c, "C", "0", 270130, "20.00");
        }
    }

    static Tweak module(const char* code, const char* km, long authorised, long sessions = 12) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.SESIONES, sessions);
            m.set(PAC3.MODULO, code);
            m.set(PAC3.DISTANCIA, *rt::Decimal::parse(km));
            m.set(PAC3.FECHAAUTORIZACION, authorised);
        };
    }
    static Tweak left(const char* code, const char* km) {
        return [=](rt::Record& p, rt::Record& m) {
            module(code, km, rt::date(2024, 1, 5))(p, m);
            p.set(PAC.ESTADO, 2);
        };
    }
};

TEST_F(Type10Myt, Coverage7301BillsTheModuleAndItsTransport) {
    // Module "1" authorised on the 10th: 100000 x 3/4 = 75000, dialysis type 21; its
    // transport, not pro-rated: 10.5 x 2 x 12 x 20.00 = 5040.
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10.5", rt::date(2024, 3, 10)));
    // Module "A", 20 sessions: the coverage's 5000, and transport capped at 13 sessions:
    // 5 x 2 x 13 x 20.00 = 2600 on a line of 13 sessions.
    patient(7301, 102, "BENITEZ, BRUNO", module("A", "5", rt::date(2024, 2, 1), 20));
    // Module "C": the notice and the question, answered Yes: left out.
    patient(7301, 103, "CASTRO, CARLA", module("C", "5", rt::date(2024, 2, 1)));
    ASSERT_TRUE(run(kEngine, 7301, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270101", 12, "75000.00", "1", 21},
                              {"ALVAREZ, ANA", 1, "270102", 12, "5040.00", "1", 21},
                              {"BENITEZ, BRUNO", 1, "270110", 20, "5000.00", "A", 2},
                              {"BENITEZ, BRUNO", 1, "270111", 13, "2600.00", "A", 2},
                          }));
    expectText("types/type10/expected/modules_transport_7301.txt");
}

TEST_F(Type10Myt, Coverage7313KeepsZeroTransportLines) {
    // Module "4" under 7313: a module line of 0 and a transport line of 0 with its practice.
    patient(7313, 101, "ALVAREZ, ANA", module("4", "10", rt::date(2024, 2, 1)));
    // Left after the month, module "B" at 15 km, module "A" including none: the kilometres
    // beyond 0, (30 - 0) x 12 x 2.00 = 720, with the transport practice.
    patient(7313, 102, "BENITEZ, BRUNO", left("B", "15"));
    discharge(7313, 102, rt::date(2024, 4, 2), 1);
    // The no-transport mark: the module, then a zero line with the transport practice.
    patient(7313, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
        module("B", "30", rt::date(2024, 2, 1))(p, m);
        m.set(PAC3.SINTRASLADO, 1);
    });
    ASSERT_TRUE(run(kEngine, 7313, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270104", 12, "0.00", "4", 2},
                              {"ALVAREZ, ANA", 1, "270105", 12, "0.00", "4", 2},
                              {"BENITEZ, BRUNO", 1, "270120", 12, "5000.00", "B", 2},
                              {"BENITEZ, BRUNO", 1, "270121", 12, "720.00", "B", 2},
                              {"CASTRO, CARLA", 1, "270120", 12, "5000.00", "B", 2},
                              {"CASTRO, CARLA", 1, "270121", 12, "0.00", "B", 2},
                          }));
}

TEST_F(Type10Myt, ADischargedPatientOf7316GetsTheCapitaAndItsTransport) {
    // Haemodialysis, module "A", left on the 20th: from the 16th the coverage's 5000; the
    // transport 10 x 2 x 12 x 20.00 = 4800 on a line marked 2.
    patient(7316, 101, "ALVAREZ, ANA", left("A", "10"));
    discharge(7316, 101, rt::date(2024, 3, 20), 1);
    ASSERT_TRUE(run(kEngine, 7316, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270110", 12, "5000.00", "A", 2},
                              {"ALVAREZ, ANA", 1, "270111", 12, "4800.00", "A", 2},
                          }));
    EXPECT_EQ(headers().at(0).total, "9800.00");
}

TEST_F(Type10Myt, ADpcaPatientOf7316OnAnotherModuleStopsTheRun) {
    patient(7316, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        left("A", "10")(p, m);
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 1);
    });
    discharge(7316, 101, rt::date(2024, 4, 20), 1);
    const auto before = snapshot();
    EXPECT_FALSE(run(kEngine, 7316, period));
    EXPECT_NE(texts().back().find("|es DPCA, pero el módulo especificado NO corresponde..."), std::string::npos)
        << texts().back();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type10Myt, AFailedWriteLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10", rt::date(2024, 2, 1)));
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 7301, period); });
}

TEST_F(Type10Myt, TheComplementBillsTheTickedPatients) {
    // Authorised on the 10th: 100000 x 3/4 = 75000, type 21; transport 10 x 2 x 12 x 20.00 = 4800.
    patient(7313, 101, "ALVAREZ, ANA", module("1", "10", rt::date(2024, 3, 10)));
    // Module "4" under 7313: a module line of 0 and, active, a transport line of 0 under the
    // module's practice code.
    patient(7313, 102, "BENITEZ, BRUNO", module("4", "10", rt::date(2024, 2, 1)));
    // Left in April unmarked: the whole 100000 and 2.5 x 2 x 12 x 20.00 = 1200.
    patient(7313, 103, "CASTRO, CARLA", left("1", "2.5"));
    discharge(7313, 103, rt::date(2024, 4, 2), 0);
    // Left on the 5th unmarked: passed over.
    patient(7313, 104, "DIAZ, DIEGO", left("1", "10"));
    discharge(7313, 104, rt::date(2024, 3, 5), 0);
    // Left on the 20th with module "4": a module of 0 and no transport: no lines at all.
    patient(7313, 105, "ESPINOSA, EVA", left("4", "10"));
    discharge(7313, 105, rt::date(2024, 3, 20), 1);
    for (long a = 101; a <= 105; ++a) tick(7313, a, period);
    ASSERT_TRUE(run(kComplement, 7313, period, 2)) << texts().back();
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270101", 12, "75000.00", "1", 21},
                              {"ALVAREZ, ANA", 1, "270102", 12, "4800.00", "1", 21},
                              {"BENITEZ, BRUNO", 1, "270104", 12, "0.00", "4", 2},
                              {"BENITEZ, BRUNO", 1, "270104", 12, "0.00", "4", 2},
                              {"CASTRO, CARLA", 1, "270101", 12, "100000.00", "1", 21},
                              {"CASTRO, CARLA", 1, "270102", 12, "1200.00", "1", 21},
                          }));
    // 75000 + 4800 + 100000 + 1200; three patients.
    EXPECT_EQ(headers().at(0).total, "181000.00");
    EXPECT_EQ(headers().at(0).capitas, "3.00");
    expectText("types/type10/expected/modules_transport_complement_7313.txt");
}

TEST_F(Type10Myt, TheComplementStopsOnModuleCAndLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10", rt::date(2024, 2, 1)));
    // No question in the complement: "C" is an unknown code.
    patient(7301, 102, "BENITEZ, BRUNO", module("C", "5", rt::date(2024, 2, 1)));
    for (long a : {101, 102}) tick(7301, a, period);
    const auto before = snapshot();
    EXPECT_FALSE(run(kComplement, 7301, period, 2));
    EXPECT_EQ(texts().back(), "Error al localizar MODULO del Paciente: BENITEZ, BRUNO ABORTANDO");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type10Myt, AFailedWriteOfTheComplementLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", "10", rt::date(2024, 2, 1)));
    tick(7301, 101, period);
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure&) { return run(kComplement, 7301, period, 2); });
}

}  // namespace
