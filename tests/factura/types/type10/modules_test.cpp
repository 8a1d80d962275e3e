// Type-10 module billing: the module by its code, pro-rated by the quarter of the month of
// authorisation or discharge, coverage 7301's HIV and VAT prices, the "-SD" second module,
// the discharged 7316 patient priced by the days or sessions he stayed, the stops and the
// failed writes that leave the folder as it was.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
constexpr const char* kEngine = "FACTURATIPO10MODULOS";

class Type10Modules : public EngineFolder {
public:
    Type10Modules() : EngineFolder(10) {}

    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int c : {7301, 7313, 7316}) {
            coverage(c, 5000, [](rt::Record& m) {
                m.set(MUT.VALORSESIONH, 8000.0);
                m.set(MUT.VALORSESIONHT, 900.0);
                m.set(MUT.ADICIONALPROFE, 700.0);
            });
            price(c, "1", "100000.00", 270101);
            price(c, "2", "3000.00", 270102);
            price(c, "4", "40000.00", 270104);
            price(c, "A", "0", 270110);
            price(c, "A2", "2500.00", 270199);
        }
    }

    // The module code and the day it was authorised from.
    static Tweak module(const char* code, long authorised) {
        return [code, authorised](rt::Record&, rt::Record& m) {
            m.set(PAC3.MODULO, code);
            m.set(PAC3.FECHAAUTORIZACION, authorised);
        };
    }
    static Tweak leftWith(const char* code) {
        return [code](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            m.set(PAC3.MODULO, code);
            m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 1, 5));
        };
    }
};

TEST_F(Type10Modules, BillsEachModuleByItsCodeAndTheQuarterOfTheMonth) {
    // Module "1" authorised on the 10th: three quarters of 100000; on the 23rd: one quarter;
    // in February: the whole price. Haemodialysis (2) followed by 1 gives dialysis type 21.
    patient(7301, 101, "ALVAREZ, ANA", module("1", rt::date(2024, 3, 10)));
    patient(7301, 102, "BENITEZ, BRUNO", module("1", rt::date(2024, 3, 23)));
    patient(7301, 103, "CASTRO, CARLA", module("1", rt::date(2024, 2, 10)));
    // Module "A", HIV positive and the VAT mark: 12 sessions x the session-with-transport
    // value 900 = 10800 (the VAT rule comes after the HIV one), practice "279024".
    patient(7301, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.HIV, 1);
        m.set(PAC3.CONIVA, 1);
    });
    // Module "A" by session: 13 x the session value 8000 = 104000.
    patient(7301, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.SESIONES, 13);
        m.set(PAC3.PORSESION, rt::Decimal(1));
    });
    // Left on the 3rd of February and again on the 20th of March, marked: the last exit
    // counts, in its third quarter: 100000 x 3/4.
    patient(7301, 106, "FUNES, FABIO", leftWith("1"));
    discharge(7301, 106, rt::date(2024, 2, 3), 1);
    discharge(7301, 106, rt::date(2024, 3, 20), 1);
    // Left on the 5th unmarked: the original does not bill him.
    patient(7301, 107, "GOMEZ, GUIDO", leftWith("1"));
    discharge(7301, 107, rt::date(2024, 3, 5), 0);
    // Module line suppressed, second module "A2": only the "-SD" line, 4 x 2500.
    patient(7301, 108, "HERRERA, HUGO", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "2");
        m.set(PAC3.OTROTEXTO3, "1");
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "A2");
        m.set(PAC3.SESIONESADICIONALES, 4);
    });
    // A code the coverage prices but the rules do not know: a line of 0.
    price(7301, "Z", "999.00", 270177);
    patient(7301, 109, "IBARRA, INES", module("Z", rt::date(2024, 1, 2)));
    ASSERT_TRUE(run(kEngine, 7301, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270101", 12, "75000.00", "1", 21},
                              {"BENITEZ, BRUNO", 1, "270101", 12, "25000.00", "1", 21},
                              {"CASTRO, CARLA", 1, "270101", 12, "100000.00", "1", 21},
                              {"DIAZ, DIEGO", 1, "279024", 12, "10800.00", "A", 2},
                              {"ESPINOSA, EVA", 1, "270110", 13, "104000.00", "A", 2},
                              {"FUNES, FABIO", 1, "270101", 12, "75000.00", "1", 21},
                              {"HERRERA, HUGO", 1, "270199-SD", 4, "10000.00", "A2", 2},
                              {"IBARRA, INES", 1, "270177", 12, "0.00", "Z", 2},
                          }));
    // 75000 + 25000 + 100000 + 10800 + 104000 + 75000 + 10000 + 0; eight patients.
    EXPECT_EQ(headers().at(0).total, "399800.00");
    EXPECT_EQ(headers().at(0).capitas, "8.00");
    expectText("types/type10/expected/modules_7301.txt");
}

TEST_F(Type10Modules, ModulesFourAndFiveByCoverage) {
    // 7313 bills modules "4" and "5" at 0; 7316 at the price, with dialysis type 24, and 28
    // for an active patient of module "5" against 25 for one who left after the month.
    price(7316, "5", "50000.00", 270105);
    price(7313, "5", "50000.00", 270105);
    patient(7313, 101, "ALVAREZ, ANA", module("4", rt::date(2024, 1, 2)));
    patient(7313, 102, "BENITEZ, BRUNO", module("5", rt::date(2024, 1, 2)));
    ASSERT_TRUE(run(kEngine, 7313, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270104", 12, "0.00", "4", 2},
                              {"BENITEZ, BRUNO", 1, "270105", 12, "0.00", "5", 2},
                          }));
    numberInvoices();
    patient(7301, 103, "CASTRO, CARLA", module("4", rt::date(2024, 1, 2)));
    patient(7301, 104, "DIAZ, DIEGO", module("5", rt::date(2024, 1, 2)));
    price(7301, "5", "50000.00", 270105);
    patient(7301, 105, "ESPINOSA, EVA", leftWith("5"));
    discharge(7301, 105, rt::date(2024, 4, 2), 1);
    ASSERT_TRUE(run(kEngine, 7301, period)) << texts().back();
    EXPECT_EQ(lines(122), (std::vector<Line>{
                              {"CASTRO, CARLA", 1, "270104", 12, "40000.00", "4", 24},
                              {"DIAZ, DIEGO", 1, "270105", 12, "50000.00", "5", 28},
                              {"ESPINOSA, EVA", 1, "270105", 12, "50000.00", "5", 25},
                          }));
}

TEST_F(Type10Modules, ADischargedPatientOf7316IsPricedByTheDaysOrSessionsHeStayed) {
    // DPCA, module "2" at 3000, left on the 10th: 3000 / 30 x 10 = 1000 (the quarters would
    // have given 1500, kept as the line's third auxiliary number).
    patient(7316, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        leftWith("2")(p, m);
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 1);
    });
    discharge(7316, 101, rt::date(2024, 3, 10), 1);
    // Haemodialysis, 12 sessions, left on the 15th: the module price per session, 12 x 3000.
    patient(7316, 102, "BENITEZ, BRUNO", leftWith("2"));
    discharge(7316, 102, rt::date(2024, 3, 15), 1);
    // The same on the 16th: the coverage's capita, 5000.
    patient(7316, 103, "CASTRO, CARLA", leftWith("2"));
    discharge(7316, 103, rt::date(2024, 3, 16), 1);
    // Authorised in April: the later-authorisation notice and a line of 0.
    patient(7316, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        leftWith("2")(p, m);
        m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 4, 2));
    });
    discharge(7316, 104, rt::date(2024, 4, 20), 1);
    // Authorised in March: the admission-month notice, answered No; the run goes on and
    // the patient, left after the month, is billed the module per session, 12 x 3000.
    patient(7316, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        leftWith("2")(p, m);
        m.set(PAC3.FECHAAUTORIZACION, rt::date(2024, 3, 20));
    });
    discharge(7316, 105, rt::date(2024, 4, 10), 1);
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonNo);
    ASSERT_TRUE(run(kEngine, 7316, period));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270102", 1, "1000.00", "2", 1},
                              {"BENITEZ, BRUNO", 1, "270102", 12, "36000.00", "2", 2},
                              {"CASTRO, CARLA", 1, "270102", 12, "5000.00", "2", 2},
                              {"DIAZ, DIEGO", 1, "270102", 12, "0.00", "2", 2},
                              {"ESPINOSA, EVA", 1, "270102", 12, "36000.00", "2", 2},
                          }));
    expectText("types/type10/expected/modules_7316.txt");
}

TEST_F(Type10Modules, StopsLeaveTheFolderAsItWas) {
    struct Case {
        const char* what;
        Tweak tweak;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"DPCA with two sessions",
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 2);
         },
         " es DPCA|La cantidad de sesiones declaradas asciende a: 2|Solo se autoriza facturar 1 (una) sesión"},
        {"no billing module", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         " carece de Módulo de Facturación|Agrégueselo y refacture"},
        {"no authorisation date", module("1", 0),
         "No ha ingresado la fecha a partir de la cual se autoriza a facturar al paciente: BENITEZ"},
        {"no price row", module("9", rt::date(2024, 1, 2)), "Error al localizar importe de Capita.(1)..35"},
    };
    patient(7301, 101, "ALVAREZ, ANA", module("1", rt::date(2024, 1, 2)));
    long affiliate = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patient(7301, ++affiliate, "BENITEZ, BRUNO", c.tweak);
        const auto before = snapshot();
        EXPECT_FALSE(run(kEngine, 7301, period));
        EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
        EXPECT_EQ(snapshot(), before);
        // The next case without this patient.
        auto& f = file(PAC);
        f.rec().clear();
        f.rec().set(PAC.CODIGOMUTUAL, 7301);
        f.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(f.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(f.erase(), 0);
    }
}

TEST_F(Type10Modules, NobodyToBill) {
    ASSERT_TRUE(run(kEngine, 7313, period));
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    EXPECT_TRUE(headers().empty());
}

TEST_F(Type10Modules, AFailedWriteLeavesTheFolderAsItWas) {
    patient(7301, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "1");
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "A2");
        m.set(PAC3.SESIONESADICIONALES, 4);
    });
    patient(7301, 102, "BENITEZ, BRUNO", leftWith("1"));
    discharge(7301, 102, rt::date(2024, 4, 2), 1);
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...90"},
            {"FacCue", 3, "Error al Agregar Registro en Factura Cuerpo...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 7301, period); });
}

}  // namespace
