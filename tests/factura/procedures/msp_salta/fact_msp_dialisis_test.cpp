// The Salta ministry's month: every kind of line of active and discharged patients under
// one header numbered by the coverage's own voucher counter, the refusals that make the
// run fail, and forced write failures that leave the folder as it was.
#include <gtest/gtest.h>

#include "factura/procedures/msp_salta/salta_folder.h"
#include "factura/procedures/msp_salta/salta_lines.h"
#include "factura/run/engines.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::FactCabFile& FAC = rec::FactCab();
constexpr const char* kRun = "FACTMSP_DIALISIS";

class FactMspDialisis : public SaltaFolder {};

// The month's session line of each patient written also at 0, as for a discharged patient,
// with the patient count the run reached when its header is closed: the run is rolled back
// after refused sessions, so only the run itself shows whom it counted.
int countSeen = -1;
class SessionLinesProbe : public factura::msp_salta::SaltaInvoice {
public:
    SessionLinesProbe() : SaltaInvoice("PROBE_SESIONES_5701", false) {}
    void billPatients(factura::RunFrame& frame) override {
        factura::msp_salta::SaltaLines l(frame);
        factura::msp_salta::forEachSaltaPatient(
            frame, false,
            [&] {
                l.baseLine(0, "PC");
                factura::msp_salta::SessionRules rules;
                rules.writeZero = true;
                l.sessions(rules);
            },
            {});
    }
    void closeHeader(factura::RunFrame& frame) override { countSeen = frame.count(); }

private:
    int option(factura::RunFrame&) const override { return 0; }
    std::string conceptText(factura::RunFrame&) const override { return {}; }
};
const factura::EngineRegistration probe("PROBE_SESIONES_5701", [] { return std::make_unique<SessionLinesProbe>(); });

// A line of 0 after refused sessions counts nobody; one of a month below the range does.
TEST_F(FactMspDialisis, RefusedSessionsCountNobodyThoughTheirLineOfZeroIsWritten) {
    struct Case {
        long sessions;
        int counted;
    };
    for (const Case& c : {Case{14, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.sessions);
        patient(5701, 108, "HERRERA, HUGO", [&](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, c.sessions); });
        countSeen = -1;
        EXPECT_EQ(run("PROBE_SESIONES_5701", 5701, period), c.counted == 1);
        EXPECT_EQ(countSeen, c.counted);
        forget(108);
    }
}

TEST_F(FactMspDialisis, BillsEveryKindOfLineOfTheMonth) {
    // Haemodialysis in the range 8..13: the module 5000; 25 km against 10 free: 12 x 100 per
    // session + (25 - 10) x 2 x 12 x 5 per km = 1200 + 1800 = 3000, the distance kept in AUX9.
    patient(5701, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(25)); });
    // Below the range: 5 x 400 = 2000; no distance: 5 sessions x 100 = 500 within the threshold.
    patient(5701, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 5); });
    // Acute with VAT: 10 x 100 x 1.21 = 1210; 2 COVID-19 sessions x 700 = 1400; no transport.
    patient(5701, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.CONIVA, 1);
        m.set(PAC3.COVID, 1);
        m.set(PAC3.SESIONESCOVID, rt::Decimal(2));
    });
    // DPCA treatment 3000, placement 800 (type 11), extraction 500 (type 12); 4 x 100 transport.
    patient(5701, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION1, 1);
        m.set(PAC3.PRESTACION2, 1);
        m.set(PAC3.PRESTACION3, 1);
    });
    // HIV-positive: 12 x 600 = 7200 on one line; AVT 2000; 3 inpatient sessions x 300 = 900.
    patient(5701, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.HIVPOSITIVO, 1);
        m.set(PAC3.PRESTACION4, 1);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 3);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Haemodiafiltration: 10 x 450 = 4500.
    patient(5701, 106, "FUNES, FABIO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 6);
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Discharged in the month, its month billed: the module 5000.
    patient(5701, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        m.set(PAC3.SOLOKMS, 1);
    });
    discharge(5701, 107, rt::date(2024, 3, 10), 1);
    // Discharged in the month, its month not billed.
    patient(5701, 108, "HERRERA, HUGO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(5701, 108, rt::date(2024, 3, 10), 0);
    // Sessions not billed: no line, still counted.
    patient(5701, 109, "IBANEZ, IRMA", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.NOFACTURASESIONES, 1);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Another centre.
    patient(5701, 110, "JUAREZ, JULIO", [](rt::Record& p, rt::Record&) { p.set(PAC.CODIGOCENTRO, 7); });

    // Reached as the billing window reaches it.
    ASSERT_TRUE(run("EJECUTAFACTMSP_DIALISIS", 5701, rt::date(2024, 3, 17)));
    // 8000 + 2500 + 2610 + 4700 + 10100 + 4500 + 5000 = 37410, eight patients.
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].total, "37410.00");
    EXPECT_EQ(headers()[0].text, "Periodo 03/2024");
    EXPECT_EQ(voucher(), "570100000001");
    expectText("procedures/msp_salta/expected/month.txt");
}

TEST_F(FactMspDialisis, TheVoucherFollowsTheCoverageCounterTakenWithTheHeader) {
    ASSERT_TRUE(run(kRun, 5701, period));  // nobody: no header, no voucher taken
    EXPECT_EQ(texts(), (std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR", "PROCESO FINALIZADO"}));
    coverageCounter(5701, 41);
    patient(5701, 101, "ALVAREZ, ANA", onlyKm);
    ASSERT_TRUE(run(kRun, 5701, period));
    EXPECT_EQ(voucher(), "570100000042");
    // Dated the day of the run, of the centre's invoice type or else 2.
    auto& h = file(FAC);
    rt::FileCursor c(h);
    c.setOrder();
    ASSERT_EQ(c.next(), 0);
    EXPECT_EQ(c.rec().getLong(FAC.FECHA), rt::today());
    EXPECT_EQ(c.rec().getLong(FAC.TIPOFACTURA), 2);
    EXPECT_EQ(headers()[0].number, 2);  // the invoice number was taken by the empty run too
}

TEST_F(FactMspDialisis, ACounterBeyondEightDigitsIsRefused) {
    // 99999999 + 1 would read 570200000000, a voucher of the next coverage.
    coverageCounter(5701, 99999999);
    patient(5701, 101, "ALVAREZ, ANA", onlyKm);
    const auto before = snapshot();
    EXPECT_FALSE(run(kRun, 5701, period));
    EXPECT_EQ(texts().back(),
              "El Numerador Cobertura: 5701 no cabe en los ocho dígitos del comprobante|EL PROCESO ABORTARÁ.");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FactMspDialisis, RefusedStepsFailTheRunButShowEveryMessage) {
    struct Case {
        const char* what;
        Tweak tweak;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"sessions above the range: their own message, no write error",
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.SESIONES, 14);
             m.set(PAC3.SOLOKMS, 1);
         },
         {"El Máximo de Sesiones a Facturar es de: 13, mientras que sobre el paciente: ALVAREZ, ANA se han "
          "especificado: 14|EL PROCESO ABORTARÁ",
          "SIN AFILIADOS PARA FACTURAR"}},
        {"DPCA declaring five sessions and no practice",
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 5);
         },
         {"El tipo de Diálisis del Paciente: ALVAREZ, ANA es DPCA|La cantidad de sesiones declaradas es de: 5|Solo se "
          "autoriza a declarar hasta 4 sesiones...muchas gracias|El proceso abortará...",
          "NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA"}},
        {"no module",
         [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         {"Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA",
          "Error al localizar MODULO del paciente: ALVAREZ, ANA||SE FACTURARÁ VALOR SESION SIN ADICIONAL DE TRANSPORTE "
          "URBANO",
          "Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patient(5701, 101, "ALVAREZ, ANA", c.tweak);
        const auto before = snapshot();
        const auto shown = texts().size();
        EXPECT_FALSE(run(kRun, 5701, period));
        const auto all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shown), all.end()), c.messages);
        EXPECT_EQ(snapshot(), before);
        forget(101);
    }
}

TEST_F(FactMspDialisis, TransportSessionsAreAskedAndRefusalFailsTheRun) {
    // 10 sessions confirmed out of 12: 10 x 100 = 1000 within the threshold.
    patient(5701, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.SESIONESTRASLADO, "10"); });
    station.messages().answer(rt::ButtonYes);
    ASSERT_TRUE(run(kRun, 5701, period));
    const auto& asked = station.messages().shown().front();
    EXPECT_EQ(asked.text, "Se facturarán: 10 sesiones sobre los traslados |del paciente: ALVAREZ, ANA||ESTÁ UD. DE ACUERDO ?");
    EXPECT_EQ(asked.title, "ATENCIÓN !!!");
    EXPECT_EQ(lines(headers()[0].code).back(), (Line{"ALVAREZ, ANA", 3, "Sesión/Tra", 10, "1000.00", "Traslados", 2}));
    const auto before = snapshot();
    station.messages().answer(rt::ButtonNo);
    EXPECT_FALSE(run(kRun, 5701, period));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FactMspDialisis, TransportByDistanceThresholdAndDialysis) {
    struct Case {
        const char* what;
        int billsTransportMark;
        Tweak tweak;
        std::vector<Line> lines;
    };
    const Line module{"ALVAREZ, ANA", 0, "Sesión/Tra", 12, "5000.00", "PC", 2};
    const auto dpca = [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION1, 1);
    };
    const std::vector<Case> cases = {
        // 12 x 100 + (25 - 10) x 2 x 12 x 5 = 3000, with 21 % VAT 3630.
        {"beyond the threshold with VAT", 1,
         [&](rt::Record& p, rt::Record& m) {
             km(25)(p, m);
             m.set(PAC3.CONIVA, 1);
         },
         {module, {"ALVAREZ, ANA", 3, "25.00", 12, "3630.00", "Traslados", 2}}},
        // Only the km: 1800.
        {"only the km", 1,
         [&](rt::Record& p, rt::Record& m) {
             km(25)(p, m);
             m.set(PAC3.SOLOKMS, 1);
         },
         {module, {"ALVAREZ, ANA", 3, "25.00", 12, "1800.00", "Traslados", 2}}},
        // Within the threshold: the sessions' 12 x 100.
        {"within the threshold", 1, km(8), {module, {"ALVAREZ, ANA", 3, "8.00", 12, "1200.00", "Traslados", 2}}},
        {"within the threshold, only km", 1,
         [&](rt::Record& p, rt::Record& m) {
             km(8)(p, m);
             m.set(PAC3.SOLOKMS, 1);
         },
         {module}},
        // The cap of 30 km bills 12 x 100 + 20 x 2 x 12 x 5 = 3600.
        {"capped distance", 1, km(40, 30), {module, {"ALVAREZ, ANA", 3, "30", 12, "3600.00", "Traslados", 2}}},
        {"coverage without transport", 0, km(25), {module}},
        // DPCA: treatment 3000; its transport line stands at 0 when the coverage bills none.
        {"DPCA, coverage without transport", 0, dpca,
         {{"ALVAREZ, ANA", 0, "Sesión/Tra", 4, "3000.00", "PC", 1}, {"ALVAREZ, ANA", 3, "Sesión/Tra", 4, "0.00", "Traslados", 1}}},
        // A placement line (type 11) leaves the patient's own type to the transport: 4 x 100.
        {"DPCA with a catheter line", 1,
         [&](rt::Record& p, rt::Record& m) {
             dpca(p, m);
             m.set(PAC3.PRESTACION2, 1);
         },
         {{"ALVAREZ, ANA", 0, "Sesión/Tra", 4, "3000.00", "PC", 1},
          {"ALVAREZ, ANA", 0, "Sesión/Tra", 4, "800.00", "PC", 11},
          {"ALVAREZ, ANA", 3, "Sesión/Tra", 4, "400.00", "Traslados", 1}}},
        // DPA: treatment 3500, never transport.
        {"DPA", 1,
         [&](rt::Record& p, rt::Record& m) {
             km(25)(p, m);
             p.set(PAC.TIPODIALISIS, 5);
             m.set(PAC3.PRESTACION1, 1);
         },
         {{"ALVAREZ, ANA", 0, "Sesión/Tra", 12, "3500.00", "PC", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        billsTransport(c.billsTransportMark);
        patient(5701, 101, "ALVAREZ, ANA", c.tweak);
        ASSERT_TRUE(run(kRun, 5701, period));
        EXPECT_EQ(lastLines(), c.lines);
        forget(101);
    }
}

TEST_F(FactMspDialisis, TheDeclaredDistanceIsKeptOnlyWhenNotCapped) {
    struct Case {
        int distance, cap;
        const char* billed;  // FAC1:CLAVE and FAC1:AUX9 of the transport line
    };
    for (const Case& c : std::vector<Case>{{40, 30, "30 / 0.00"}, {40, 0, "40.00 / 40.00"}, {40, 40, "40.00 / 40.00"},
                                           {30, 40, "30.00 / 0.00"}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " capped at " + std::to_string(c.cap));
        patient(5701, 101, "ALVAREZ, ANA", km(c.distance, c.cap));
        ASSERT_TRUE(run(kRun, 5701, period));
        EXPECT_EQ(billedDistance(), c.billed);
        forget(101);
    }
}

TEST_F(FactMspDialisis, DischargedPatientsUpToTheirMonth) {
    struct Case {
        const char* what;
        long period;
        std::vector<std::pair<long, int>> discharges;  // date, billed in its month
        Tweak tweak;
        std::vector<Line> lines;
    };
    const Line module{"GOMEZ, GABRIEL", 0, "Sesión/Tra", 12, "5000.00", "PC", 2};
    const auto none = [](rt::Record&, rt::Record& m) { m.set(PAC3.SOLOKMS, 1); };
    const long march10 = rt::date(2024, 3, 10);
    const std::vector<Case> cases = {
        {"the month before", rt::date(2024, 2, 1), {{march10, 1}}, none, {module}},
        {"its month", rt::date(2024, 3, 1), {{march10, 1}}, none, {module}},
        {"the month after", rt::date(2024, 4, 1), {{march10, 1}}, none, {}},
        {"its month not billed", rt::date(2024, 3, 1), {{march10, 0}}, none, {}},
        {"the later discharge decides", rt::date(2024, 1, 1), {{rt::date(2024, 1, 5), 1}, {march10, 0}}, none, {}},
        // HBsAg alone does not make a discharged patient's kind-30 line.
        {"HBsAg-positive",
         rt::date(2024, 3, 1),
         {{march10, 1}},
         [&](rt::Record& p, rt::Record& m) {
             none(p, m);
             p.set(PAC.HBSAGPOSITIVO, 1);
         },
         {module}},
        // 3 COVID-19 sessions x 600 = 1800 on a line of kind 0.
        {"COVID-19 sessions",
         rt::date(2024, 3, 1),
         {{march10, 1}},
         [&](rt::Record& p, rt::Record& m) {
             none(p, m);
             m.set(PAC3.COVID, 1);
             m.set(PAC3.SESIONESCOVID, rt::Decimal(3));
         },
         {module, {"GOMEZ, GABRIEL", 0, "Sesión/Tra", 3, "1800.00", "C19", 2}}},
        // An acute patient discharged: 12 x 100 = 1200, and his transport 12 x 100 + 1800 = 3000.
        {"acute with transport",
         rt::date(2024, 3, 1),
         {{march10, 1}},
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPOPACIENTE, 3);
             m.set(PAC3.DISTANCIA, rt::Decimal(25));
         },
         {{"GOMEZ, GABRIEL", 13, "Sesión/Tra", 12, "1200.00", "PA", 2},
          {"GOMEZ, GABRIEL", 3, "25.00", 12, "3000.00", "Traslados", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patient(5701, 107, "GOMEZ, GABRIEL", [&](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            c.tweak(p, m);
        });
        for (const auto& [date, mark] : c.discharges) discharge(5701, 107, date, mark);
        const auto before = headers().size();
        ASSERT_TRUE(run(kRun, 5701, c.period));
        EXPECT_EQ(headers().size() == before ? std::vector<Line>{} : lastLines(), c.lines);
        forget(107);
        auto& e = file(rec::Egresos());
        rt::FileCursor cursor(e);
        cursor.setOrder();
        std::vector<long> dates;
        while (cursor.next() == 0) dates.push_back(long(cursor.rec().getLong(rec::Egresos().FECHA)));
        for (long d : dates) {
            e.rec().clear();
            e.rec().set(rec::Egresos().CODIGOMUTUAL, 5701);
            e.rec().set(rec::Egresos().NROAFILIADO, rt::Decimal(107));
            e.rec().set(rec::Egresos().CODIGOCENTRO, kCentre);
            e.rec().set(rec::Egresos().FECHA, d);
            ASSERT_EQ(e.get(rec::Egresos().KeyMutAfiFecha), 0);
            ASSERT_EQ(e.erase(), 0);
        }
    }
}

TEST_F(FactMspDialisis, ADischargedPatientAboveTheRangeKeepsALineOfZero) {
    patient(5701, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        p.set(PAC.SESIONES, 14);
        m.set(PAC3.SOLOKMS, 1);
    });
    discharge(5701, 107, rt::date(2024, 3, 10), 1);
    EXPECT_FALSE(run(kRun, 5701, period));
    EXPECT_EQ(texts(), (std::vector<std::string>{"El Máximo de Sesiones a Facturar es de: 13, mientras que sobre el "
                                                 "paciente: GOMEZ, GABRIEL se han especificado: 14|EL PROCESO ABORTARÁ"}));
    EXPECT_TRUE(headers().empty());
}

TEST_F(FactMspDialisis, AFailedWriteLeavesTheFolderAsItWas) {
    patient(5701, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(25)); });
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run(kRun, 5701, period); });
}

}  // namespace
