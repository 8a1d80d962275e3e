// The parts of a Salta ministry month billed as invoices of their own: the acute patients,
// the vascular accesses and chronic inpatients, the transport; one voucher sequence for all.
#include <gtest/gtest.h>

#include "factura/run/run_frame.h"
#include "factura/procedures/msp_salta/salta_folder.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

class SeparateInvoices : public SaltaFolder {
public:
    // A month with something for each part.
    void month() {
        // Haemodialysis, 25 km, a vascular access: AVT 2000; transport 12 x 100 + (25 - 10) x 2 x 12 x 5 = 3000.
        patient(5701, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
            m.set(PAC3.DISTANCIA, rt::Decimal(25));
            m.set(PAC3.PRESTACION4, 1);
        });
        // Acute, HIV-positive, VAT: 10 x 100 x 1.21 = 1210 and 2 COVID-19 sessions x 700 = 1400 as
        // any acute patient's; AVT 2000; no transport.
        patient(5701, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPOPACIENTE, 3);
            p.set(PAC.SESIONES, 10);
            p.set(PAC.HIVPOSITIVO, 1);
            m.set(PAC3.CONIVA, 1);
            m.set(PAC3.COVID, 1);
            m.set(PAC3.SESIONESCOVID, rt::Decimal(2));
            m.set(PAC3.PRESTACION4, 1);
        });
        // Haemodiafiltration, inpatient 3 sessions x 300 = 900; no transport for type 6.
        patient(5701, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, 6);
            p.set(PAC.SESIONES, 10);
            m.set(PAC3.CRONICOINTERNADO, 1);
            m.set(PAC3.SESIONESCI, 3);
        });
        // DPCA with a catheter placement: transport 4 x 100 = 400 within the threshold.
        patient(5701, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, 1);
            p.set(PAC.SESIONES, 4);
            m.set(PAC3.PRESTACION2, 1);
        });
        // Discharged in the month: inpatient 2 x 300 = 600; transport 12 x 100 + (20 - 10) x 2 x 12 x 5 = 2400.
        patient(5701, 105, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            m.set(PAC3.DISTANCIA, rt::Decimal(20));
            m.set(PAC3.CRONICOINTERNADO, 1);
            m.set(PAC3.SESIONESCI, 2);
        });
        discharge(5701, 105, rt::date(2024, 3, 10), 1);
        // Discharged acute: no part bills him (acute invoices bill active patients only).
        patient(5701, 106, "HERRERA, HUGO", [](rt::Record& p, rt::Record& m) {
            p.set(PAC.ESTADO, 2);
            p.set(PAC.TIPOPACIENTE, 3);
            m.set(PAC3.DISTANCIA, rt::Decimal(20));
        });
        discharge(5701, 106, rt::date(2024, 3, 10), 1);
    }
};

TEST_F(SeparateInvoices, EachBillsItsPartUnderTheNextVoucher) {
    month();
    ASSERT_TRUE(run("EJECUTAFACTURAMSPAGUDOS", 5701, rt::date(2024, 3, 17)));
    ASSERT_TRUE(run("FACTURAMSP_AVT_CI", 5701, period));
    ASSERT_TRUE(run("FACTURAMSPTRAS", 5701, period));
    // 1210 + 1400; 2000 + 2000 + 900 + 600; 3000 + 400 + 2400.
    const auto h = headers();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].total, "2610.00");
    EXPECT_EQ(h[0].text, "Periodo 03/2024 - AGUDOS");
    EXPECT_EQ(h[1].total, "5500.00");
    EXPECT_EQ(h[1].text, "Periodo 03/2024 - AVT / CI");
    EXPECT_EQ(h[2].total, "5800.00");
    EXPECT_EQ(h[2].text, "Periodo 03/2024 - TRASLADOS");
    EXPECT_EQ(options(), (std::vector<long>{13, 20, 3}));
    EXPECT_EQ(vouchers(), (std::vector<std::string>{"570100000001", "570100000002", "570100000003"}));
    EXPECT_EQ(coverageCounterRow(5701, ""), "Numerador Cobertura: 5701 = 3");
    expectText("procedures/msp_salta/expected/separate_invoices.txt");
}

TEST_F(SeparateInvoices, APartWithNobodyWritesNoHeaderAndTakesNoVoucher) {
    struct Case {
        const char* engine;
        Tweak tweak;
        std::vector<std::string> messages;
        bool ok;
    };
    const std::vector<Case> cases = {
        // Chronic patients only: their module is still looked for.
        {"FACTURAMSPAGUDOS",
         [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         {"Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA", factura::kRunStoppedUnbilled},
         false},
        {"FACTURAMSP_AVT_CI", {}, {"SIN AFILIADOS PARA FACTURAR", "PROCESO FINALIZADO"}, true},
        // Acute: asked for his transport sessions, billed none.
        {"FACTURAMSPTRAS",
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPOPACIENTE, 3);
             m.set(PAC3.SESIONESTRASLADO, "8");
         },
         {"Se facturarán:  8 sesiones sobre los traslados |del paciente: ALVAREZ, ANA||ESTÁ UD. DE ACUERDO ?",
          "SIN AFILIADOS PARA FACTURAR", "PROCESO FINALIZADO"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        patient(5701, 101, "ALVAREZ, ANA", c.tweak);
        const auto shown = texts().size();
        EXPECT_EQ(run(c.engine, 5701, period), c.ok);
        EXPECT_EQ(textsSince(shown), c.messages);
        EXPECT_TRUE(headers().empty());
        EXPECT_EQ(coverageCounterRow(5701, ""), "");
        forget(101);
    }
}

TEST_F(SeparateInvoices, AFailedWriteLeavesTheFolderAsItWas) {
    month();
    const std::string header = "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS SIN NUMERAR...90";
    const struct {
        const char* engine;
        std::vector<ForcedFailure> failures;
    } cases[] = {
        {"FACTURAMSPAGUDOS",
         {{"FacCue", 1, "Error al intentar actualizar Factura Cuerpo (AGUDOS)...90"},
          {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo (AGUDOS)...90"},
          {"FactCab", 1, header}}},
        {"FACTURAMSP_AVT_CI",
         {{"FacCue", 3, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"}, {"FactCab", 1, header}}},
        {"FACTURAMSPTRAS",
         {{"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
          {"Numerador", 2, "Error al Agregar Numerador Automático de Factura Cobertura: 5701   ... abortando"},
          {"FactCab", 1, header}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        expectEachFailureLeavesTheFolder(c.failures, [&](const ForcedFailure&) { return run(c.engine, 5701, period); });
    }
}

}  // namespace
