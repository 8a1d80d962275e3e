// Coverage 7305 (capita, module price for DPCA, prorated discharges, transport by
// distance), the complements (presentation, ticked patients, the original's sessions read
// back only from an invoice in force), and a forced write failure in every run.
#include <algorithm>

#include <gtest/gtest.h>

#include "factura/procedures/apross/apross_folder.h"
#include "records/fact_cab.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

// A 7305 patient: module, dialysis, sessions, one-way km and the authorisation date.
Tweak capita(const char* code, int dialysis, int sessions, int km, long authorised) {
    return [=](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, dialysis);
        p.set(PAC.SESIONES, sessions);
        m.set(PAC3.MODULO, code);
        m.set(PAC3.DISTANCIA, rt::Decimal(km));
        m.set(PAC3.FECHAAUTORIZACION, authorised);
        m.set(PAC3.SESIONESINGRESO, "12");
    };
}

Tweak left(const Tweak& t) {
    return [=](rt::Record& p, rt::Record& m) {
        t(p, m);
        p.set(PAC.ESTADO, 2);
    };
}

class AprossCapita : public AprossFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 5, 1);
        aprossCoverage(7305);
        // Module 1: 3000 a month, 10 a km; A: 20 a km.
        price(7305, "1", "3000", 270701, "10");
        price(7305, "A", "0", 270710, "20");
    }
    const long april = rt::date(2024, 4, 10);
};

TEST_F(AprossCapita, ModulesAndTransportOfTheMinistryCoverage) {
    // Haemodialysis: the capita 5000 (kept whole, authorised before May); 10 km x 2 x 12 x 10 = 2400.
    patient(7305, 201, "ALVAREZ, ANA", capita("1", 2, 12, 10, april));
    // DPCA: the module's 3000; 5 km x 2 x 1 x 10 = 100.
    patient(7305, 202, "BENITEZ, BRUNO", capita("1", 1, 1, 5, april));
    // Authorised on 15 May: asked, Yes; the capita 5000; code A: 2 x 8 km x 12 x 20 = 3840.
    patient(7305, 203, "CASTRO, CARLA", capita("A", 2, 12, 8, rt::date(2024, 5, 15)));
    // Authorised from June: warned twice, nothing billed.
    patient(7305, 204, "DIAZ, DIEGO", capita("1", 2, 12, 10, rt::date(2024, 6, 1)));
    // DPCA discharged on the 10th: 3000 / 30 x 10 = 1000; no km.
    patient(7305, 205, "ESPINOSA, EVA", left(capita("1", 1, 1, 0, april)));
    discharge(7305, 205, rt::date(2024, 5, 10), 1);
    // Haemodialysis discharged on the 16th: the capita 5000 whatever the sessions.
    patient(7305, 206, "FUNES, FABIO", left(capita("1", 2, 6, 0, april)));
    discharge(7305, 206, rt::date(2024, 5, 16), 1);
    station.messages().answer(rt::ButtonYes);
    ASSERT_TRUE(run("EJECUTAFACTAPROSSMYT", 7305, period));
    // 7400 + 3100 + 8840 + 1000 + 5000 = 25340, five patients; no SVI control for 7305.
    EXPECT_EQ(headers()[0].total, "25340.00");
    expectAprossText("procedures/apross/expected/capita_myt.txt");
}

TEST_F(AprossCapita, TransportOnlyWarnsOfALateAuthorisationAndAsksInTheFirstMonth) {
    price(7305, "B", "0", 270720, "20");
    // Authorised before May: 10 km x 2 x 12 x 10 = 2400, the km kept in the line.
    patient(7305, 201, "ALVAREZ, ANA", capita("1", 2, 12, 10, april));
    // Authorised on 15 May: warned and asked; code B bills nothing while late.
    patient(7305, 202, "BENITEZ, BRUNO", capita("B", 2, 12, 10, rt::date(2024, 5, 15)));
    // The same date on code A: warned, asked, and billed 5 km x 2 x 12 x 20 = 2400.
    patient(7305, 203, "CASTRO, CARLA", capita("A", 2, 12, 5, rt::date(2024, 5, 15)));
    // Authorised on the 1st: only asked; 2400.
    patient(7305, 204, "DIAZ, DIEGO", capita("1", 2, 12, 10, period));
    ASSERT_TRUE(run("EJECUTAFACTAPROSSTRASLADOS", 7305, period));
    EXPECT_EQ(headers()[0].total, "7200.00");
    expectAprossText("procedures/apross/expected/capita_traslados.txt");
}

TEST_F(AprossCapita, AComplementRepeatsOnlyTheSessionsOfAnOriginalInForce) {
    patient(7305, 201, "ALVAREZ, ANA", capita("1", 2, 12, 10, april));
    ASSERT_TRUE(run("FACTAPROSSMYT", 7305, period));
    numberInvoices();
    // The prescription changed since; the complement bills the original's 12 sessions.
    prescribe(7305, 201, 10);
    tick(7305, 201, period);
    vars.mismasSesionesOriginal = 1;
    ASSERT_TRUE(run("EJECUTACOMPAPROSSMYT", 7305, period, 2));
    numberInvoices();
    expectAprossText("procedures/apross/expected/capita_complement.txt");

    // Once the original is annulled (its lines gone) nothing is read back: the blank module
    // code finds no price and the complement stops.
    dropLines(121);
    auto& h = file(rec::FactCab());
    h.rec().clear();
    h.rec().set(rec::FactCab().CODIGO, 121);
    ASSERT_EQ(h.get(rec::FactCab().KeyCodigoRelation), 0);
    h.rec().set(rec::FactCab().ESTADO, 2);
    ASSERT_EQ(h.put(), 0);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPAPROSSMYT", 7305, period, 3));
    EXPECT_EQ(texts().back(), "MODULO DE FACTURACIÓN DEL PACIENTE: ALVAREZ, ANA||NO ESPECIFICADO.. ABORTANDO 35");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AprossCapita, APresentationBeyondTheByteIsRefused) {
    patient(7305, 201, "ALVAREZ, ANA", capita("1", 2, 12, 10, april));
    tick(7305, 201, period);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPAPROSSMODULOS", 7305, period, 300));
    EXPECT_EQ(texts().front(), "La presentación 300 no cabe en la factura (1 a 255)|EL PROCESO ABORTARÁ.");
    EXPECT_EQ(snapshot(), before);
}

// Coverage 52: four patients, three of them ticked for the complement of May.
class AprossComplements : public AprossFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 5, 1);
        aprossCoverage(52);
        price(52, "B", "250", 270120, "100");
        price(52, "Z", "0", 0);
        const auto extra = [this](rt::Record& m) {
            m.set(PAC3.PRACTICAEXTRA, 1);
            m.set(PAC3.PERIODOEXTRA, rt::Decimal(period));
            m.set(PAC3.SESIONESEXTRA, rt::Decimal(2));
            m.set(PAC3.IMPORTESESION.at(1), rt::Decimal(50));
            m.set(PAC3.IMPORTESESION.at(2), rt::Decimal(50));
        };
        // SESIÓN on 15 sessions, capped at 13: 13 x 250 = 3250; 13 transports x 100 = 1300 on
        // a line that keeps its 15 sessions.
        patient(52, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.SESIONES, 15);
            m.set(PAC3.MODULO, "B");
        });
        // Left in May without billing it: asked, then neither module nor transport line; the
        // extra practice of 50 + 50 still.
        patient(52, 102, "BENITEZ, BRUNO", [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            m.set(PAC3.MODULO, "B");
            extra(m);
        });
        discharge(52, 102, rt::date(2024, 5, 10), 0);
        // Not ticked.
        patient(52, 103, "CASTRO, CARLA", [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "B"); });
        // No transport amount: the transport complement leaves his extra practice out.
        patient(52, 104, "DIAZ, DIEGO", [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, 1);
            p.set(PAC.SESIONES, 1);
            m.set(PAC3.MODULO, "Z");
            extra(m);
        });
        for (long a : {101, 102, 104}) tick(52, a, period);
        station.messages().answer(rt::ButtonRetry);  // ALVAREZ: SESIÓN
        station.messages().answer(rt::ButtonAbort);  // BENITEZ: MODULO
    }
};

TEST_F(AprossComplements, TheTickedPatientsOfFiftyTwoWithTheComplementsOwnRules) {
    ASSERT_TRUE(run("EJECUTACOMPAPROSSMYT", 52, period, 2));
    numberInvoices();
    ASSERT_TRUE(run("EJECUTACOMPAPROSSTRASLADOS", 52, period, 3));
    expectAprossText("procedures/apross/expected/complements_52.txt");
}

// The modules complement: the same patients' module and extra lines, no transport.
TEST_F(AprossComplements, TheModulesComplementBillsTheTickedPatientsModulesOnly) {
    ASSERT_TRUE(run("EJECUTACOMPAPROSSMODULOS", 52, period, 2));
    expectAprossText("procedures/apross/expected/modules_complement_52.txt");
}

class AprossFailures : public AprossFolder {};

TEST_F(AprossFailures, AForcedWriteFailureInEveryRunLeavesTheFolderAndTheFindings) {
    period = rt::date(2024, 5, 1);
    aprossCoverage(52);
    price(52, "4", "3000", 270104, "1500");
    // DPCA on module 4: nobody is asked; a module line of 3000 or a transport line of 1500.
    patient(52, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 1);
        m.set(PAC3.MODULO, "4");
    });
    tick(52, 101, period);
    finding(kCentre, 999, "DE LA CORRIDA ANTERIOR");
    struct Case {
        const char* run;
        const char* file;
        const char* message;
    } cases[] = {
        {"FACTAPROSSMODULOS", "FacCue", "Error al intentar actualizar Factura Cuerpo...90"},
        {"FACTAPROSSTRASLADOS", "FacCue", "Error al intentar actualizar Factura Cuerpo...90"},
        {"COMPAPROSSMYT", "FacCue", "Error al intentar actualizar Factura Cuerpo... PACIENTE: ALVAREZ, ANA  90"},
        {"COMPAPROSSMODULOS", "FacCue", "Error al intentar actualizar Factura Cuerpo... Paciente: ALVAREZ, ANA90"},
        {"COMPAPROSSTRASLADOS", "FacCue", "Error al intentar actualizar Factura Cuerpo... Paciente: ALVAREZ, ANA90"},
        {"FACTAPROSSMODULOS", "CTSVI", "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"FACTAPROSSTRASLADOS", "CTSVI", "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"COMPAPROSSMYT", "CTSVI", "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"COMPAPROSSMODULOS", "CTSVI", "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"COMPAPROSSTRASLADOS", "CTSVI", "Error al eliminar registro de archivo de control ... ABORTANDO"},
        {"COMPAPROSSTRASLADOS", "FactCab",
         "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.run) + " " + c.file);
        const auto before = snapshot();
        const auto shown = texts().size();
        station.storage().failWrite(c.file, 1, 90);
        EXPECT_FALSE(run(c.run, 52, period, 2));
        station.storage().clearFaults();
        const auto all = texts();
        EXPECT_NE(std::find(all.begin() + long(shown), all.end(), std::string(c.message)), all.end());
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
