// The APROSS original presentations: every kind of line of each run over a small folder,
// the SVI findings they leave, the questions in order, and forced write failures that
// leave the invoice files and the findings as they were.
#include <algorithm>

#include <gtest/gtest.h>

#include "factura/run/run_frame.h"
#include "factura/procedures/apross/apross_folder.h"
#include "records/ctsvi.h"
#include "records/globals.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

Tweak module(const char* code, int sessions = 12, int dialysis = 2) {
    return [=](rt::Record& p, rt::Record& m) {
        m.set(PAC3.MODULO, code);
        p.set(PAC.SESIONES, sessions);
        p.set(PAC.TIPODIALISIS, dialysis);
    };
}

class AprossOriginals : public AprossFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 5, 1);
        aprossCoverage(52);
        // Module "4": 3000 a month, transport flat 1500; "B": 250 a session, 100 a
        // transport; "K" the acute module; "2" a DPCA module of 4000; "Z" priced nowhere.
        price(52, "4", "3000", 270104, "1500");
        price(52, "B", "250", 270120, "100");
        price(52, "K", "700", 270130);
        price(52, "2", "4000", 270112);
        price(52, "Z", "0", 0);
    }

    // The month of coverage 52: one patient of each rule.
    void month() {
        // MODULO: module 4 by its own practice, 3000; 12 transports flat 1500; only 10 of
        // the 12 transports validated.
        patient(52, 101, "ALVAREZ, ANA", module("4"));
        validations(52, 101, 12, 10);
        // SESIÓN: 12 x 250 = 3000 on 270102; 10 transports counted x 100 = 1000; no
        // validations at all.
        patient(52, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record& m) {
            module("B")(p, m);
            m.set(PAC3.SESIONESTRASLADO, "10");
        });
        // Acute, 7 sessions, not asked: 5 x 600 + 2 x 400 = 3800 on 270101; no transport;
        // session 7 not validated. Extra practice of 3 sessions: 100 + 200.50 + 0 = 300.50.
        patient(52, 103, "CASTRO, CARLA", [this](rt::Record& p, rt::Record& m) {
            module("K", 7)(p, m);
            p.set(PAC.TIPOPACIENTE, 3);
            m.set(PAC3.PRACTICAEXTRA, 1);
            m.set(PAC3.PERIODOEXTRA, rt::Decimal(period));
            m.set(PAC3.SESIONESEXTRA, rt::Decimal(3));
            m.set(PAC3.IMPORTESESION.at(1), rt::Decimal(100));
            m.set(PAC3.IMPORTESESION.at(2), *rt::Decimal::parse("200.50"));
            m.set(PAC3.IMPORTESESION.at(4), rt::Decimal(999));  // beyond the count
        });
        validations(52, 103, 7, 0, 7);
        // DPCA, one session, not asked: module 2 at 4000; its module has no transport.
        patient(52, 104, "DIAZ, DIEGO", module("2", 1, 1));
        validations(52, 104, 1, 0);
        // MODULO on a module without its own practice: 270103 at the capita, 5000; the
        // module's validation missing.
        patient(52, 105, "ESPINOSA, EVA", module("Z"));
        validations(52, 105, 0, 0);
        // Another centre.
        patient(52, 106, "FUNES, FABIO", [](rt::Record& p, rt::Record&) { p.set(PAC.CODIGOCENTRO, 7); });
        // Discharged on the 20th, still billed in May: asked, MODULO: 270103 at the capita;
        // transport flat 1500.
        patient(52, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
            module("4")(p, m);
            p.set(PAC.ESTADO, 2);
        });
        discharge(52, 107, rt::date(2024, 5, 20), 1);
        // Discharged in May, its month not billed: this run leaves him out.
        patient(52, 108, "HERRERA, HUGO", [](rt::Record& p, rt::Record& m) {
            module("4")(p, m);
            p.set(PAC.ESTADO, 2);
        });
        discharge(52, 108, rt::date(2024, 5, 10), 0);
    }
};

TEST_F(AprossOriginals, ModulesAndTransportBillEveryKindOfLineAndRecordTheMissingValidations) {
    month();
    // The findings of this centre's last run go; another centre's stay.
    finding(kCentre, 999, "DE LA CORRIDA ANTERIOR");
    finding(7, 999, "DE OTRO CENTRO");
    station.messages().answer(rt::ButtonAbort);  // ALVAREZ: MODULO
    station.messages().answer(rt::ButtonRetry);  // BENITEZ: SESIÓN
    station.messages().answer(rt::ButtonAbort);  // ESPINOSA: MODULO
    station.messages().answer(rt::ButtonAbort);  // GOMEZ (discharged): MODULO
    ASSERT_TRUE(run("EJECUTAFACTAPROSSMYT", 52, rt::date(2024, 5, 17)));
    EXPECT_EQ(station.messages().pendingAnswers(), 0u);
    // 4500 + 4000 + 4100.50 + 4000 + 5000 + 6500 = 28100.50, six patients.
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].total, "28100.50");
    EXPECT_EQ(headers()[0].text, "Periodo 05/2024 - 6 Afiliados");
    expectAprossText("procedures/apross/expected/fact_myt.txt");
    // The billing window counts this centre's findings only: five, not the other centre's.
    const short centre = GLO::Cuenta;
    GLO::Cuenta = kCentre;
    EXPECT_EQ(windows.sviFindings(), 5);
    GLO::Cuenta = 7;
    EXPECT_EQ(windows.sviFindings(), 1);
    GLO::Cuenta = centre;
}

TEST_F(AprossOriginals, ModulesOnlyAndTransportOnlySplitTheSameMonth) {
    month();
    // MODULO for all but BENITEZ; HERRERA, who left in May unbilled, is still asked and
    // then left out.
    for (int i = 0; i < 5; ++i) station.messages().answer(i == 1 ? rt::ButtonRetry : rt::ButtonAbort);
    ASSERT_TRUE(run("EJECUTAFACTAPROSSMODULOS", 52, period));
    // Transport only: HERRERA left in May unbilled and gets no transport line.
    numberInvoices();
    ASSERT_TRUE(run("EJECUTAFACTAPROSSTRASLADOS", 52, period));
    expectAprossText("procedures/apross/expected/fact_modulos_traslados.txt");
}

TEST_F(AprossOriginals, AFailedStepShowsItsMessageAndTheRunLeavesNothing) {
    struct Case {
        const char* what;
        Tweak tweak;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"no price row for the module: never another patient's price",
         module("7"),
         {"MODULO DE FACTURACIÓN DEL PACIENTE: ALVAREZ, ANA||NO ESPECIFICADO.. ABORTANDO 35",
          "EL PACIENTE: ALVAREZ, ANA|con: 12 sesiones prescriptas||FACTURA POR: |MODULO(27.01.03) ó SESIÓN(27.01.02)",
          "MODULO DE FACTURACIÓN DEL PACIENTE: ALVAREZ, ANA||NO ESPECIFICADO.. ABORTANDO 35",
          factura::kRunStoppedUnbilled}},
        {"no billing module",
         [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         {"MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||ALVAREZ, ANA|NO HALLADO ... ABORTANDO",
          "EL PACIENTE: ALVAREZ, ANA|con: 12 sesiones prescriptas||FACTURA POR: |MODULO(27.01.03) ó SESIÓN(27.01.02)",
          "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ALVAREZ, ANA|NO HALLADO ... ABORTANDO"}},
        {"DPCA declaring three sessions, ABORTAR",
         module("2", 3, 1),
         {"El tipo de Diálisis del Paciente: ALVAREZ, ANA| es DPCA. La cantidad de sesiones declaradas son: 3|Solo "
          "se autoriza  1 (una) sesión para este tipo de prácticas.|UD DESEA:",
          "El proceso abortará"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patient(52, 101, "ALVAREZ, ANA", c.tweak);
        const auto before = snapshot();
        const auto shown = texts().size();
        EXPECT_FALSE(run("FACTAPROSSMYT", 52, period));
        const auto all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shown), all.end()), c.messages);
        EXPECT_EQ(snapshot(), before);
        auto& p = file(PAC);
        p.rec().clear();
        p.rec().set(PAC.CODIGOMUTUAL, 52);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(101));
        p.rec().set(PAC.CODIGOCENTRO, kCentre);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(p.erase(), 0);
        auto& m = file(PAC3);
        m.rec().clear();
        m.rec().set(PAC3.CODIGOMUTUAL, 52);
        m.rec().set(PAC3.NROAFILIADO, rt::Decimal(101));
        m.rec().set(PAC3.CODIGOCENTRO, kCentre);
        if (m.get(PAC3.KeyMutualAfiCentro) == 0) {
            ASSERT_EQ(m.erase(), 0);
        }
    }
}

TEST_F(AprossOriginals, ADischargedDpcaPatientWithoutAPricedModuleIsRefused) {
    // Module 4 prices no discharged DPCA patient (only 1 to 3 do).
    patient(52, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        module("4", 1, 1)(p, m);
        p.set(PAC.ESTADO, 2);
    });
    discharge(52, 101, rt::date(2024, 5, 20), 1);
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTAPROSSMYT", 52, period));
    EXPECT_EQ(texts().front(),
              "NO SE HA PODIDO DETERMINAR EL IMPORTE DEL PACIENTE (de baja, DPCA): ALVAREZ, ANA|Especifique su módulo (1, "
              "2 ó 3) en el MODULO ESPECIAL DE FACTURACIÓN ... ABORTANDO");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AprossOriginals, AnExtraPracticeOutsideOneToFifteenSessionsWritesNoLine) {
    for (const int n : {0, 16}) {
        SCOPED_TRACE(n);
        patient(52, 101 + n, n == 0 ? "ALVAREZ, ANA" : "BENITEZ, BRUNO", [&](rt::Record& p, rt::Record& m) {
            module("2", 1, 1)(p, m);
            m.set(PAC3.PRACTICAEXTRA, 1);
            m.set(PAC3.PERIODOEXTRA, rt::Decimal(period));
            m.set(PAC3.SESIONESEXTRA, rt::Decimal(n));
            m.set(PAC3.IMPORTESESION.at(1), rt::Decimal(100));
        });
    }
    ASSERT_TRUE(run("FACTAPROSSMODULOS", 52, period));
    // Two DPCA module lines of 4000, no extra line.
    const auto l = lines(headers()[0].code);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].clave, "270112");
    EXPECT_EQ(l[1].clave, "270112");
    EXPECT_EQ(headers()[0].total, "8000.00");
}

TEST_F(AprossOriginals, AnOriginalIgnoresTheSameSessionsMarkLeftByAComplement) {
    // The mark a complement's patient choice left behind repeats nothing in an original.
    vars.mismasSesionesOriginal = 1;
    patient(52, 101, "ALVAREZ, ANA", module("2", 1, 1));
    ASSERT_TRUE(run("FACTAPROSSMODULOS", 52, period));
    EXPECT_EQ(lines(headers()[0].code), (std::vector<Line>{{"ALVAREZ, ANA", 1, "270112", 1, "4000.00", "2", 1}}));
}

TEST_F(AprossOriginals, EachForcedWriteFailureLeavesTheFolderAndTheFindings) {
    // DPCA with module 4: no question; a module line, a transport line, one finding row.
    patient(52, 101, "ALVAREZ, ANA", module("4", 1, 1));
    finding(kCentre, 999, "DE LA CORRIDA ANTERIOR");
    // The run goes on after the failure, so its message is among those shown, not last.
    const std::vector<ForcedFailure> failures = {
        {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo a... PACIENTE: ALVAREZ, ANA90"},
        {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
        {"CTSVI", 1, "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"CTSVI", 2, "Error al agregar registro en Archivo de Control SVI"},
        {"CTSVI", 3, "Error al ACTUALIZAR -1- registro en Archivo de Control SVI"},
        {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"}};
    for (const ForcedFailure& f : failures) {
        SCOPED_TRACE(std::string(f.file) + " " + std::to_string(f.nth));
        const auto before = snapshot();
        const auto shown = texts().size();
        station.storage().failWrite(f.file, f.nth, 90);
        EXPECT_FALSE(run("FACTAPROSSMYT", 52, period));
        station.storage().clearFaults();
        const auto all = texts();
        EXPECT_NE(std::find(all.begin() + long(shown), all.end(), f.message), all.end());
        EXPECT_EQ(snapshot(), before);
    }
    // The same run without a fault: 3000 + 1500, and the finding of this run alone.
    ASSERT_TRUE(run("FACTAPROSSMYT", 52, period));
    EXPECT_EQ(headers()[0].total, "4500.00");
    EXPECT_EQ(findings(), "  centro 12 05/2024 cob 52 101 pres 1 ALVAREZ, ANA\n    " +
                              std::string("NO SE HA HALLADO REGISTRO ALGUNO DE VALIDACIONES APROSS PARA EL "
                                          "PERIODO/PRESENTACIÓN QUE ESTÁ PRESENTANDO") +
                              "\n");
}

}  // namespace
