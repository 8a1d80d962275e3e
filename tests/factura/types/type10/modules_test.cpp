// Type-10 module billing: the module by its code, pro-rated by the quarter of the month of
// authorisation or discharge, coverage 7301's HIV and VAT prices, the "-SD" second module,
// the discharged 7316 patient priced by the days or sessions he stayed, the stops and the
// failed writes that leave the folder as it was; and the complement over the ticked patients
// with its own prices of the numbered modules and its extras line.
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
constexpr const char* kComplement = "COMPLEMENTOTIPO10MODULOS";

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
    // The extras row and count the complement bills.
    static Tweak withExtras(const char* code, long authorised, const char* extras, int count) {
        return [=](rt::Record& p, rt::Record& m) {
            module(code, authorised)(p, m);
            m.set(PAC3.MODULOTRASLADO, extras);
            m.set(PAC3.SESIONESAGUDAS, count);
        };
    }
    // The patient's stored row in Pacientes' buffer.
    rt::DataFile& storedPatient(int coverage, long affiliate) {
        auto& f = file(PAC);
        f.rec().clear();
        f.rec().set(PAC.CODIGOMUTUAL, coverage);
        f.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAC.CODIGOCENTRO, kCentre);
        EXPECT_EQ(f.get(PAC.KeyMutualAfi), 0);
        return f;
    }

    struct Stop {
        const char* what;
        Tweak tweak;
        const char* message;
    };
    // Each stop, on a patient of 7301 billed after a good one, ends the run with its message
    // and leaves the folder as it was; the patient is taken away before the next.
    void expectStops(const char* engine, int presentation, const std::vector<Stop>& stops) {
        patient(7301, 101, "ALVAREZ, ANA", module("1", rt::date(2024, 1, 2)));
        tick(7301, 101, period);
        long affiliate = 200;
        for (const Stop& c : stops) {
            SCOPED_TRACE(c.what);
            patient(7301, ++affiliate, "BENITEZ, BRUNO", c.tweak);
            tick(7301, affiliate, period);
            const auto before = snapshot();
            EXPECT_FALSE(run(engine, 7301, period, presentation));
            EXPECT_NE(texts().back().find(c.message), std::string::npos) << texts().back();
            EXPECT_EQ(snapshot(), before);
            ASSERT_EQ(storedPatient(7301, affiliate).erase(), 0);
        }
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
    expectStops(kEngine, 0, {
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
    });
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

TEST_F(Type10Modules, TheComplementBillsTheTickedPatientsWithItsOwnPrices) {
    price(7313, "5", "50000.00", 270105);
    price(7313, "S", "1200.00", 270130);
    // Authorised on the 10th, 13 sessions by session: the complement prices an active
    // patient's module whole, 100000 x 3/4 = 75000 (the original would bill 13 x 8000).
    patient(7313, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        module("1", rt::date(2024, 3, 10))(p, m);
        p.set(PAC.SESIONES, 13);
        m.set(PAC3.PORSESION, rt::Decimal(1));
    });
    // Module "4" under 7313: the price, 40000, type 24 (the original bills 0); extras "S"
    // with count 3: 3 x 1200 = 3600 under "2701021".
    patient(7313, 102, "BENITEZ, BRUNO", withExtras("4", rt::date(2024, 1, 2), "S", 3));
    // Module "5": 50000, type 28; extras "S" with count 0: no extras line.
    patient(7313, 103, "CASTRO, CARLA", withExtras("5", rt::date(2024, 1, 2), "S", 0));
    // Left in April unmarked: billed, by session, 13 x 8000 = 104000, whole.
    patient(7313, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        leftWith("1")(p, m);
        p.set(PAC.SESIONES, 13);
        m.set(PAC3.PORSESION, rt::Decimal(1));
    });
    discharge(7313, 104, rt::date(2024, 4, 2), 0);
    // Left on the 5th of the billed month unmarked: passed over, not counted.
    patient(7313, 105, "ESPINOSA, EVA", leftWith("1"));
    discharge(7313, 105, rt::date(2024, 3, 5), 0);
    // Module "5" left on the 20th, marked: third quarter, 50000 x 3/4 = 37500, type 28.
    patient(7313, 106, "FUNES, FABIO", leftWith("5"));
    discharge(7313, 106, rt::date(2024, 3, 20), 1);
    // Module "2" at 3000; extras "1" without the extras mark: none; second module "A2":
    // 4 x 2500 = 10000.
    patient(7313, 107, "GOMEZ, GUIDO", [](rt::Record& p, rt::Record& m) {
        withExtras("2", rt::date(2024, 1, 2), "1", 2)(p, m);
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "A2");
        m.set(PAC3.SESIONESADICIONALES, 4);
    });
    // Not ticked: not billed.
    patient(7313, 108, "HERRERA, HUGO", module("1", rt::date(2024, 1, 2)));
    for (long a = 101; a <= 107; ++a) tick(7313, a, period);
    ASSERT_TRUE(run(kComplement, 7313, period, 2)) << texts().back();
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 1, "270101", 13, "75000.00", "1", 21},
                              {"BENITEZ, BRUNO", 1, "270104", 12, "40000.00", "4", 24},
                              {"BENITEZ, BRUNO", 1, "2701021", 3, "3600.00", "4", 24},
                              {"CASTRO, CARLA", 1, "270105", 12, "50000.00", "5", 28},
                              {"DIAZ, DIEGO", 1, "270101", 13, "104000.00", "1", 21},
                              {"FUNES, FABIO", 1, "270105", 12, "37500.00", "5", 28},
                              {"GOMEZ, GUIDO", 1, "270102", 12, "3000.00", "2", 2},
                              {"GOMEZ, GUIDO", 1, "270199-SD", 4, "10000.00", "A2", 2},
                          }));
    // 75000 + 40000 + 3600 + 50000 + 104000 + 37500 + 3000 + 10000; six patients.
    EXPECT_EQ(headers().at(0).presentation, 2);
    EXPECT_EQ(headers().at(0).total, "323100.00");
    EXPECT_EQ(headers().at(0).capitas, "6.00");
    expectText("types/type10/expected/modules_complement_7313.txt");
}

TEST_F(Type10Modules, TheComplementCanRepeatTheOriginalsSessions) {
    patient(7301, 101, "ALVAREZ, ANA", module("1", rt::date(2024, 1, 2)));
    ASSERT_TRUE(run(kEngine, 7301, period));
    numberInvoices();
    // The patient now declares 14 sessions; the complement repeats the original's 12.
    auto& f = storedPatient(7301, 101);
    f.rec().set(PAC.SESIONES, 14);
    ASSERT_EQ(f.put(), 0);
    tick(7301, 101, period);
    vars.mismasSesionesOriginal = 1;
    ASSERT_TRUE(run(kComplement, 7301, period, 2));
    EXPECT_EQ(lines(122), (std::vector<Line>{{"ALVAREZ, ANA", 1, "270101", 12, "100000.00", "1", 21}}));
    vars.mismasSesionesOriginal = 0;
    numberInvoices();
    ASSERT_TRUE(run(kComplement, 7301, period, 3));
    EXPECT_EQ(lines(123), (std::vector<Line>{{"ALVAREZ, ANA", 1, "270101", 14, "100000.00", "1", 21}}));
}

TEST_F(Type10Modules, TheComplementsStopsLeaveTheFolderAsItWas) {
    expectStops(kComplement, 2, {
        {"DPCA with two sessions",
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 2);
         },
         " es DPCA|La cantidad de sesiones declaradas es de: 2|Solo se autoriza a declarar 1 (una) sesión...muchas "
         "gracias|El proceso abortará..."},
        {"no billing module", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         " carece de Módulo de Facturación|Agrégueselo y refacture"},
        {"no authorisation date", module("1", 0),
         "No ha ingresado la fecha a partir de la cual se autoriza a facturar al paciente: BENITEZ"},
        // The complement words a missing row alike for every patient.
        {"no price row", module("9", rt::date(2024, 1, 2)), "Error al localizar importe de Capita...35"},
    });
}

TEST_F(Type10Modules, AFailedWriteOfTheComplementLeavesTheFolderAsItWas) {
    price(7301, "S", "1200.00", 270130);
    patient(7301, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        withExtras("1", rt::date(2024, 1, 2), "S", 3)(p, m);
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "A2");
        m.set(PAC3.SESIONESADICIONALES, 4);
    });
    patient(7301, 102, "BENITEZ, BRUNO", leftWith("1"));
    discharge(7301, 102, rt::date(2024, 4, 2), 0);
    for (long a : {101, 102}) tick(7301, a, period);
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FacCue", 3, "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...90"},
            {"FacCue", 4, "Error al Agregar Registro en Factura Cuerpo...90"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure&) { return run(kComplement, 7301, period, 2); });
}

}  // namespace
