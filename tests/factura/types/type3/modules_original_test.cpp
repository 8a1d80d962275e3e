// The modules-only original run of a type-3 coverage: the lines of active and discharged
// patients, the header, a repeated run, each refusal, and failed writes that leave the
// folder as it was.
#include <gtest/gtest.h>

#include "factura/run/original_run.h"
#include "factura/support/engine_folder.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
constexpr const char* kEngine = "FACTURATIPO3MODULOS";

class ModulesOriginal : public EngineFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        coverage(43, 5000);
        price(43, "A", "1500.50", 270101);
        price(43, "1", "90000", 270110);
        price(43, "E", "800.25", 270120);
        price(43, "X", "300.10", 270130);
        price(43, "L", "1000", 270199);
        price(43, "Z", "777", 270177);
    }

    // The month's patients: every way in and out of the invoice.
    void month() {
        patient(43, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.SESIONES, 13);
            m.set(PAC3.MODULOTRASLADO, "E");
            m.set(PAC3.SESIONESAGUDAS, 2);
            m.set(PAC3.CONMODULOADICIONAL, 1);
            m.set(PAC3.MODULOADICIONAL, "X");
            m.set(PAC3.SESIONESADICIONALES, 3);
        });
        patient(43, 102, "BENITEZ, BRUNO", [](rt::Record&, rt::Record& m) {
            m.set(PAC3.MODULO, "1");
            m.set(PAC3.CONFECHASDESDEHASTA, 1);
            m.set(PAC3.SESIONESCOVID, *rt::Decimal::parse("2.50"));
        });
        // Left in the billed month, not billed in it: its dated COVID-19 sessions only.
        patient(43, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            m.set(PAC3.CONFECHASDESDEHASTA, 1);
            m.set(PAC3.SESIONESCOVID, rt::Decimal(4));
        });
        discharge(43, 103, rt::date(2024, 3, 10), 0);
        // Left the month before.
        patient(43, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
        discharge(43, 104, rt::date(2024, 2, 20), 1);
        // Another centre's.
        patient(43, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.CODIGOCENTRO, 7);
            m.set(PAC3.CODIGOCENTRO, 7);
        });
        // Module not billed and nothing else.
        patient(43, 106, "FUNES, FABIO", [](rt::Record&, rt::Record& m) { m.set(PAC3.NOFACTURAMODULO, 1); });
        // Leaves after the billed month: billed as active.
        patient(43, 107, "GIMENEZ, GABRIEL", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
        discharge(43, 107, rt::date(2024, 4, 2), 0);
        // The same, without the required datum: passed over.
        patient(43, 108, "HUERTA, HILDA", [](rt::Record& p, rt::Record&) {
            p.set(PAC.ESTADO, 2);
            p.set(PAC.DATOOBLIGATORIO, "");
        });
        discharge(43, 108, rt::date(2024, 4, 2), 0);
    }

    const std::vector<Line> monthLines = {
        {"ALVAREZ, ANA", 1, "270101", 13, "19506.50", "A", 2},
        {"ALVAREZ, ANA", 1, "2701021", 2, "1600.50", "E", 2},
        {"ALVAREZ, ANA", 1, "270130-SD", 3, "900.30", "X", 2},
        {"BENITEZ, BRUNO", 1, "270110", 12, "90000.00", "1", 21},
        {"BENITEZ, BRUNO", 1, "270199", 2, "2500.00", "L", 21},
        {"CASTRO, CARLA", 1, "270199", 4, "4000.00", "L", 2},
        {"GIMENEZ, GABRIEL", 1, "270101", 12, "18006.00", "A", 2},
    };
};

TEST_F(ModulesOriginal, BillsTheMonthsPatientsUnderOneHeader) {
    month();
    ASSERT_TRUE(run(kEngine, 43, rt::date(2024, 3, 17)));
    expectText("types/type3/expected/modules_original_month.txt");
    EXPECT_EQ(vars.facturaGenerada, 1);
    EXPECT_EQ(vars.period, rt::date(2024, 3, 1));
}

TEST_F(ModulesOriginal, ARepeatedRunBillsTheSameUnderTheNextNumber) {
    month();
    ASSERT_TRUE(run(kEngine, 43, period));
    // Not before the first invoice is numbered: the centre holds one unnumbered header.
    const auto before = snapshot();
    EXPECT_FALSE(run(kEngine, 43, period));
    EXPECT_EQ(station.messages().last().text,
              "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...40");
    EXPECT_EQ(snapshot(), before);
    numberInvoices();
    ASSERT_TRUE(run(kEngine, 43, period));
    EXPECT_EQ(lines(122), monthLines);
    const auto h = headers();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1], (Header{122, 2, 1, "136513.30", "4.00", "Periodo 03/2024 - 4 Afiliados", "5000.00"}));
    EXPECT_EQ(counter(), 2);
}

TEST_F(ModulesOriginal, NobodyToBillCommitsTheCounterOnly) {
    patient(43, 106, "FUNES, FABIO", [](rt::Record&, rt::Record& m) { m.set(PAC3.NOFACTURAMODULO, 1); });
    ASSERT_TRUE(run(kEngine, 43, period));
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines(121).empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(vars.facturaGenerada, 0);
}

struct LinesCase {
    const char* what;
    int coverage;
    Tweak tweak;
    std::vector<Line> lines;
};

TEST_F(ModulesOriginal, LinesOfOnePatient) {
    const LinesCase cases[] = {
        {"a code outside the table bills 0",
         43,
         [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "Z"); },
         {{"P", 1, "270177", 12, "0.00", "Z", 2}}},
        {"a number in OTROTEXTO3 leaves out module and extras, not the additional",
         43,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.OTROTEXTO3, "5");
             m.set(PAC3.MODULOTRASLADO, "E");
             m.set(PAC3.SESIONESAGUDAS, 2);
             m.set(PAC3.CONMODULOADICIONAL, 1);
             m.set(PAC3.MODULOADICIONAL, "X");
             m.set(PAC3.SESIONESADICIONALES, 1);
         },
         {{"P", 1, "270130-SD", 1, "300.10", "X", 2}}},
        {"a half module bills its extras line with no sessions",
         43,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.MODULOTRASLADO, "1");
             m.set(PAC3.MEDIOMODULO, 1);
         },
         {{"P", 1, "270101", 12, "18006.00", "A", 2}, {"P", 1, "2701021", 0, "0.00", "1", 2}}},
        {"an extras row the table does not bill still names its code",
         43,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.MODULOTRASLADO, "Z");
             m.set(PAC3.SESIONESAGUDAS, 3);
             m.set(PAC3.CONMODULOADICIONAL, 1);
             m.set(PAC3.MODULOADICIONAL, "X");
             m.set(PAC3.SESIONESADICIONALES, 2);
         },
         {{"P", 1, "270101", 12, "18006.00", "A", 2}, {"P", 1, "270130-SD", 2, "600.20", "X", 2}}},
        {"module 3 of a DPCA patient with one session",
         60,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 1);
             m.set(PAC3.MODULO, "3");
             m.set(PAC3.CODIGOMUTUAL, 60);
         },
         {{"P", 1, "600103", 1, "45000.00", "3", 13}}},
        {"coverage 60 bills no COVID-19 line",
         60,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.CODIGOMUTUAL, 60);
             m.set(PAC3.CONFECHASDESDEHASTA, 1);
             m.set(PAC3.SESIONESCOVID, rt::Decimal(3));
         },
         {{"P", 1, "600101", 12, "1200.00", "A", 2}}},
    };
    coverage(60);
    price(60, "A", "100", 600101);
    price(60, "3", "45000", 600103);
    long code = 121;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(file(PAC).empty(), 0);
        ASSERT_EQ(file(PAC3).empty(), 0);
        patient(c.coverage, 1, "P", c.tweak);
        ASSERT_TRUE(run(kEngine, c.coverage, period));
        EXPECT_EQ(lines(code++), c.lines);
        numberInvoices();
    }
}

struct RefusalCase {
    const char* what;
    int coverage;
    long billed;
    Tweak tweak;
    std::string message;
};

TEST_F(ModulesOriginal, RefusalsEndTheRunAndLeaveNothing) {
    const RefusalCase cases[] = {
        {"a DPCA patient with two sessions", 43, period,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 2);
         },
         "El tipo de Diálisis del Paciente: P es DPCA|La cantidad de sesiones declaradas es de: 2|Solo se autoriza a "
         "declarar 1 (una) sesión...muchas gracias|El proceso abortará..."},
        {"no billing module", 43, period, [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         "El Paciente: P carece de Módulo de Facturación|Agrégueselo y refacture"},
        {"an acute patient without the authorisation date", 43, period,
         [](rt::Record& p, rt::Record&) { p.set(PAC.TIPOPACIENTE, 3); },
         "Por favor ingrese la fecha a partir de la cual se autoriza a facturar al paciente: P||EL PROCESO ABORTARÁ"},
        {"an acute patient authorised 31 October 2023, billed for January", 43, rt::date(2024, 1, 1),
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPOPACIENTE, 3);
             m.set(PAC3.CODIGOFACTURACION, std::to_string(rt::date(2023, 10, 31)));
             m.set(PAC3.FECHAPRIMERADIALISIS, rt::date(2024, 1, 4));
         },
         "EL PACIENTE: P ES AGUDO con fecha de facturación promedio |EXPIRADA...|Por favor solicite el nuevo CODIGO "
         "DE FACTURACIÓN A SU ASOCIACIÓN, Muchas Gracias .... ||EL PROCESO ABORTARÁ"},
        {"a kind that cannot take module 1's digit", 43, period,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 26);
             m.set(PAC3.MODULO, "1");
         },
         "El tipo de Diálisis 26 del Paciente: P no admite el módulo 1|El proceso abortará..."},
        {"no COVID-19 price row", 5003, period,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.CODIGOMUTUAL, 5003);
             m.set(PAC3.CONFECHASDESDEHASTA, 1);
         },
         "Error al localizar MODULO de facturación COVID-19"},
        {"no price row for the module", 43, period, [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "Q"); },
         "Error al localizar importe de Capita.(1)..35"},
    };
    coverage(5003);
    price(5003, "A", "10", 500301);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(file(PAC).empty(), 0);
        ASSERT_EQ(file(PAC3).empty(), 0);
        patient(c.coverage, 1, "P", c.tweak);
        const auto before = snapshot();
        const auto shown = station.messages().shown().size();
        EXPECT_FALSE(run(kEngine, c.coverage, c.billed));
        ASSERT_EQ(station.messages().shown().size(), shown + 1);
        EXPECT_EQ(station.messages().last().text, c.message);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ModulesOriginal, AnAcutePatientIsBilledUntilTheThirdMonth) {
    patient(43, 1, "P", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        m.set(PAC3.CODIGOFACTURACION, std::to_string(rt::date(2023, 10, 31)));
        m.set(PAC3.FECHAPRIMERADIALISIS, rt::date(2023, 12, 4));
    });
    ASSERT_TRUE(run(kEngine, 43, rt::date(2023, 12, 1)));
    EXPECT_EQ(lines(121).size(), 1u);
}

TEST_F(ModulesOriginal, AFirstDialysisDateIsCorrectedOrTheRunAborted) {
    patient(43, 1, "PEREZ, PIA", [](rt::Record&, rt::Record& m) { m.set(PAC3.FECHAPRIMERADIALISIS, 0); });
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);  // Corregir
    windows.correctedDate = rt::date(2024, 3, 6);
    ASSERT_TRUE(run(kEngine, 43, period));
    numberInvoices();
    EXPECT_EQ(windows.asked, std::vector<std::string>{"PEREZ, PIA"});
    const auto shown = texts();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "No se ha Ingresado la Fecha de la Primera |diálisis del Periodo del Paciente:|PEREZ, PIA");
    EXPECT_EQ(shown[1], "Ud Desea:");
    rt::FileCursor m(file(PAC3));
    m.setOrder();
    ASSERT_EQ(m.next(), 0);
    EXPECT_EQ(m.rec().getLong(PAC3.FECHAPRIMERADIALISIS), rt::date(2024, 3, 6));

    // A date of the month in another year passes; another month asks and "Abortar" ends the run.
    ASSERT_EQ(file(PAC3).empty(), 0);
    ASSERT_EQ(file(PAC).empty(), 0);
    patient(43, 2, "ROJAS, RITA",
            [](rt::Record&, rt::Record& m) { m.set(PAC3.FECHAPRIMERADIALISIS, rt::date(2023, 3, 9)); });
    ASSERT_TRUE(run(kEngine, 43, period));
    numberInvoices();
    ASSERT_EQ(file(PAC3).empty(), 0);
    ASSERT_EQ(file(PAC).empty(), 0);
    patient(43, 3, "SOSA, SOL",
            [](rt::Record&, rt::Record& m) { m.set(PAC3.FECHAPRIMERADIALISIS, rt::date(2024, 2, 9)); });
    const auto before = snapshot();
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonAbort);
    EXPECT_FALSE(run(kEngine, 43, period));
    EXPECT_EQ(texts().end()[-2],
              "La Fecha de la Primera diálisis|NO coincide con el Periodo|de Facturación, Paciente:|SOSA, SOL");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ModulesOriginal, AFailedWriteLeavesTheFolderAsItWas) {
    month();
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FacCue", 3, "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...90"},
            {"FacCue", 5, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 7, "Error al Agregar Registro en Factura Cuerpo...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 43, period); });
}

}  // namespace

namespace {

// The billing window's original run reaches this engine with "Opción 1".
TEST_F(ModulesOriginal, TheOriginalRunsFirstOptionBillsModulesOnly) {
    month();
    vars.pres = 1;
    vars.coverage = 43;
    vars.period = period;
    const factura::RunContext context{vars, windows, factura::engines(), rt::date(2024, 4, 10)};
    station.messages().answer(rt::ButtonOk);     // the presentation
    station.messages().answer(rt::ButtonOk);     // the discharged patients' notice
    station.messages().answer(rt::ButtonAbort);  // "Opción 1"
    factura::runOriginal(context);
    EXPECT_EQ(lines(121), monthLines);
    EXPECT_EQ(station.messages().pendingAnswers(), 0u);
}

}  // namespace
