// Type-8 invoices: coverage 5704's month with its two voucher numbers, the complement
// options, the patient checks and coverage 41's questions, the session, treatment, acute,
// additional and transport lines by coverage, discharged patients, the counts, and failed
// runs that say so and leave the folder as it was. Every figure is worked out beside its case.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pac_unicos.h"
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
const rec::FacCueFile& FAC1 = rec::FacCue();
using Texts = std::vector<std::string>;

constexpr const char* kFailed = "EL PROCESO DE FACTURACIÓN FALLÓ ... NO SE GENERÓ LA FACTURA";
constexpr const char* kDone = "PROCESO FINALIZADO";

class FactTipo8 : public EngineFolder {
public:
    FactTipo8() : EngineFolder(8) {}

    // One price list for every coverage (module 5000), with the type-8 prices besides the
    // shared ones: alternative session 350, inpatient session 450, double-lumen catheter 2500.
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int code : {5704, 41, 25, 7304, 30}) coverage(code, 5000, prices);
    }
    static void prices(rt::Record& m) {
        dialysisPrices(m);
        m.set(MUT.VALORSESIONALTERNATIVO, 350.0);
        m.set(MUT.VALORSESIONCI, 450.0);
        m.set(MUT.VALORCATETERDL, 2500.0);
    }

    // Coverage 41 wants the discharge stated: definitive unless the case says otherwise.
    void patient41(long affiliate, const char* name, const Tweak& tweak = {}) {
        patient(41, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            m.set(PAC3.TIPOALTA, 2);
            if (tweak) tweak(p, m);
        });
    }

    // The run as the billing window hands it over: mode 1 the original, else a complement
    // of `option`; the invariant holds after it, failed or not.
    bool original(int code, int presentation = 0, int option = 0) {
        vars.origen = 1;
        vars.opcion = option;
        const bool ok = run("EJECUTAFACT_TIPO8", code, period, presentation);
        EXPECT_EQ(billingInvariantFaults(), std::vector<std::string>{});
        return ok;
    }
    bool complement(int code, int option, int presentation = 2) {
        vars.origen = 2;
        vars.opcion = option;
        const bool ok = run("EJECUTAFACT_TIPO8", code, period, presentation);
        EXPECT_EQ(billingInvariantFaults(), std::vector<std::string>{});
        return ok;
    }

    // A field of the newest header as text.
    std::string lastHeader(rt::Fld field) {
        rt::FileCursor c(file(FAC));
        c.setOrder();
        std::string value = "-";
        while (c.next() == 0) value = c.rec().getString(field);
        return value;
    }

    // A clean folder for the next case of a table: no patient, invoice or count.
    void startAfresh() {
        for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&PAC), static_cast<const rt::FileDef*>(&PAC3),
                                       static_cast<const rt::FileDef*>(&rec::Egresos()),
                                       static_cast<const rt::FileDef*>(&rec::PacComplementos()),
                                       static_cast<const rt::FileDef*>(&FAC), static_cast<const rt::FileDef*>(&FAC1),
                                       static_cast<const rt::FileDef*>(&rec::PacUnicos()),
                                       static_cast<const rt::FileDef*>(&rec::Numerador())})
            ASSERT_EQ(file(*def).empty(), 0);
    }

    // Two changes to the patient and his module, one after the other.
    static Tweak both(Tweak a, Tweak b) {
        return [=](rt::Record& p, rt::Record& m) {
            a(p, m);
            b(p, m);
        };
    }

    // The question of the transport sessions, as the user reads it.
    static std::string transportQuestion(const char* figure) {
        return std::string("SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE LAS "
                           "SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: ") +
               figure + " sesiones sobre los traslados |del paciente: ALVAREZ, ANA||ESTÁ UD. DE ACUERDO ?";
    }
};

// The lines of ALVAREZ, ANA as a table row shows them.
Line ana(int kind, const char* clave, int sessions, const char* amount, const char* text, int dialysis = 2) {
    return {"ALVAREZ, ANA", kind, clave, sessions, money(amount), text, dialysis};
}

TEST_F(FactTipo8, The5704MonthBillsEveryKindOfLineUnderTwoVouchers) {
    // Haemodialysis, 12 sessions in the range 8..13: the module 5000. 30 km against 10 free:
    // 12 x 100 + (30 - 10) x 2 x 12 x 5 = 1200 + 2400 = 3600.
    patient(5704, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(30)); });
    // 5 sessions, below the range: 5 x 400 = 2000; no distance: 5 x 100 = 500 within the radius.
    patient(5704, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 5); });
    // Acute and HIV-positive: 3 x 700 = 2100 (kind 30); 2 COVID-19 sessions x 700 = 1400
    // (C19-A, kind 0); no transport for an acute patient.
    patient(5704, 103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        p.set(PAC.SESIONES, 3);
        p.set(PAC.HIVPOSITIVO, 1);
        m.set(PAC3.COVID, 1);
        m.set(PAC3.CANTSESIONESCOVID, rt::Decimal(2));
    });
    // DPCA, 4 sessions: treatment 3000 (dial 1), placement 800 (dial 11); the transport still
    // sees a DPCA patient: 4 x 100 = 400 within the radius.
    patient(5704, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION1, 1);
        m.set(PAC3.PRESTACION2, 1);
    });
    // 10 sessions + 4 chronic-inpatient ones: T = 14 >= 8, the module 5000; AVT 2000;
    // T above 13: (450 - 400) x (4 - 1) + 1 x 450 = 600 "Diferencia CI"; km only, no distance:
    // no transport.
    patient(5704, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 4);
        m.set(PAC3.PRESTACION4, 1);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Sessions not billed, 14 chronic-inpatient ones: no session line; "Ad.Sesiones CI"
    // (450 - 400) x 13 + 1 x 450 + 5000 = 6100.
    patient(5704, 106, "FUNES, FABIO", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.NOFACTURASESIONES, 1);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 14);
        m.set(PAC3.SOLOKMS, 1);
    });
    // Discharged in the month, its month billed: the module 5000 with a blank text.
    patient(5704, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        onlyKm(p, m);
    });
    discharge(5704, 107, rt::date(2024, 3, 10), 1);
    // Discharged in the month under mark 3: only a complement bills him.
    patient(5704, 108, "HERRERA, HUGO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(5704, 108, rt::date(2024, 3, 10), 3);
    // Another centre.
    patient(5704, 109, "JUAREZ, JULIO", [](rt::Record& p, rt::Record&) { p.set(PAC.CODIGOCENTRO, 7); });

    period = rt::date(2024, 3, 17);  // any day of the month bills the month
    ASSERT_TRUE(original(5704));
    // 8600 + 2500 + 3500 + 4200 + 7600 + 6100 + 5000 = 37500, seven patients.
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].total, "37500.00");
    EXPECT_EQ(headers()[0].text, "Periodo 03/2024 - 7 Afiliados");
    // The first number of the coverage's counter, then the second for its transport.
    EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE), "570400000001");
    EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE3), "570400000002");
    EXPECT_EQ(coverageCounterRow(5704, "-"), "Numerador Cobertura: 5704 = 2");
    EXPECT_EQ(lastHeader(FAC.FECHA), std::to_string(rt::today()));
    EXPECT_EQ(lastHeader(FAC.TIPOFACTURA), "2");
    expectText("types/type8/expected/month_5704.txt");
}


TEST_F(FactTipo8, ComplementOptionsChooseTheLinesAndTheVouchers) {
    struct Case {
        int option;
        std::vector<Line> lines;
        const char* second;  // FAC:NROCOMPROBANTE3
        const char* counter;
    };
    // The module 5000 and the transport 12 x 100 + (30 - 10) x 2 x 12 x 5 = 3600; the
    // counter stood at 41, so the vouchers are 42 and, with transport, 43.
    const Line session = ana(0, "Sesión/Tra", 12, "5000", "PC");
    const Line transport = ana(3, "30", 12, "3600", "PC");
    const std::vector<Case> cases = {
        {1, {session, transport}, "570400000043", "Numerador Cobertura: 5704 = 43"},
        {2, {session}, "", "Numerador Cobertura: 5704 = 42"},
        {3, {transport}, "570400000043", "Numerador Cobertura: 5704 = 43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        startAfresh();
        coverageCounter(5704, 41);
        patient(5704, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { km(m, 30); });
        tick(5704, 101, period);
        ASSERT_TRUE(complement(5704, c.option, 3));
        ASSERT_EQ(headers().size(), 1u);
        EXPECT_EQ(headers()[0].presentation, 3);
        EXPECT_EQ(headers()[0].text, "Periodo 03/2024 - 1 Afiliado");
        EXPECT_EQ(lastLines(), c.lines);
        EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE), "570400000042");
        EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE3), c.second);
        EXPECT_EQ(coverageCounterRow(5704, "-"), c.counter);
    }
}

TEST_F(FactTipo8, AComplementTakesTheOriginalsSessionsWhenAsked) {
    // The original presentation billed 10 dialysis and 8 transport sessions.
    for (const auto& [kind, sessions] : {std::pair{0, 10}, {3, 8}}) {
        auto& l = file(FAC1);
        l.rec().clear();
        l.rec().set(FAC1.CODIGO, 500);
        l.rec().set(FAC1.CENTRO, kCentre);
        l.rec().set(FAC1.CODIGOMUTUAL, 25);
        l.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(101));
        l.rec().set(FAC1.NOMBRE, "ALVAREZ, ANA");
        l.rec().set(FAC1.PERIODO, period);
        l.rec().set(FAC1.PRESENTACION, 1);
        l.rec().set(FAC1.FACTURA, kind);
        l.rec().set(FAC1.SESIONES, sessions);
        ASSERT_EQ(l.add(), 0);
    }
    ASSERT_EQ(header(500, kCentre, 25, 0), 0);
    patient(25, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { km(m, 30); });
    tick(25, 101, period);
    vars.mismasSesionesOriginal = 1;
    ASSERT_TRUE(complement(25, 1));
    // 10 x 400 = 4000; (30 - 10) x 2 x 8 x 5 = 1600.
    EXPECT_EQ(lastLines(), (std::vector<Line>{ana(0, "Sesión/Tra", 10, "4000", "PC"), ana(3, "30", 8, "1600", "PC")}));
    vars.mismasSesionesOriginal = 0;
    startAfresh();
    patient(25, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { km(m, 30); });
    tick(25, 101, period);
    ASSERT_TRUE(complement(25, 1));
    // The patient's own 12: 4800 and (30 - 10) x 2 x 12 x 5 = 2400.
    EXPECT_EQ(lastLines(), (std::vector<Line>{ana(0, "Sesión/Tra", 12, "4800", "PC"), ana(3, "30", 12, "2400", "PC")}));
}

TEST_F(FactTipo8, RefusedChecksFailTheRunAndSaySo) {
    struct Case {
        const char* what;
        int coverage;
        Tweak tweak;
        Texts messages;
    };
    const auto dpca = [](int sessions) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, 1);
            p.set(PAC.SESIONES, sessions);
            m.set(PAC3.PRESTACION1, 1);
        };
    };
    const auto dialysis = [](int kind) { return [=](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, kind); }; };
    const std::string refused =
        "TIPO DE DIÁLISIS INHABILITADA PARA FACTURAR PARA ESTA COBERTURA, PACIENTE: ALVAREZ, ANA ...EL PROCESO ABORTARÁ";
    const std::vector<Case> cases = {
        {"5704, DPCA declaring 5 sessions", 5704, dpca(5),
         {"El tipo de Diálisis del Paciente: ALVAREZ, ANA es DPCA|La cantidad de sesiones declaradas es de: 5|Solo se "
          "autoriza a declarar hasta 4 sesiones...muchas gracias|El proceso abortará...",
          kFailed}},
        {"7304, DPCA declaring 2 sessions", 7304, dpca(2),
         {"El tipo de Diálisis del Paciente: ALVAREZ, ANA es DPCA|La cantidad de sesiones declaradas es de: 2|Solo se "
          "autoriza a declarar 1 (una) sesión...muchas gracias|El proceso abortará...",
          kFailed}},
        {"DPCA without a practice", 25,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 1);
         },
         {"NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA", kFailed}},
        {"no billing module", 5704, [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         {"Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA",
          "Error al localizar MODULO del paciente: ALVAREZ, ANA||SE FACTURARÁ VALOR SESION SIN ADICIONAL DE TRANSPORTE "
          "URBANO",
          "Módulo especial de Facturación del paciente: ALVAREZ, ANA No hallado.. Por favor cárguelo", kFailed}},
        {"DPA without a billing module", 25,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 5);
             m.set(PAC3.CODIGOMUTUAL, 0);
         },
         {"Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA",
          "Error al localizar Módulo del paciente - Imposible Facturar DPA",
          "NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA",
          "Módulo especial de Facturación del paciente: ALVAREZ, ANA No hallado.. Por favor cárguelo", kFailed}},
        {"5704 does not bill haemodiafiltration", 5704, dialysis(6),
         {"INCLUIR SALUD - 5704 ... NO FACTURA HEMODIAFILTRACIÓN .... ", kFailed}},
        {"7304 without urban or inter-urban", 7304, [](rt::Record&, rt::Record& m) { m.set(PAC3.TIPOMODULO, 0); },
         {"DEBE ESPECIFICAR SI EL PACIENTE: ALVAREZ, ANA ES URBANO O INTER-URBANO ...ABORTANDO ", kFailed}},
        {"a dialysis no coverage bills", 5704, dialysis(7), {refused, kFailed}},
        // A coverage without a price for the dialysis would bill it at 0 and count the patient.
        {"haemodialysis of a coverage without its price", 30, {}, {refused, kFailed}},
        {"haemodiafiltration of a coverage without its price", 41,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 6);
             m.set(PAC3.TIPOALTA, 2);
         },
         {refused, kFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        patient(c.coverage, 101, "ALVAREZ, ANA", c.tweak);
        const auto before = snapshot();
        const size_t shown = texts().size();
        EXPECT_FALSE(original(c.coverage));
        EXPECT_EQ(textsSince(shown), c.messages);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(FactTipo8, Coverage41ChecksTheSessionsAndTheDischargeAndAsksForExtraSessions) {
    struct Case {
        const char* what;
        Tweak tweak;
        std::vector<int> answers;
        Texts messages;
        std::vector<Line> lines;  // none: the run added no header
    };
    const auto provisional = [](long from, long to) {
        return [=](rt::Record&, rt::Record& m) {
            m.set(PAC3.TIPOALTA, 1);
            m.set(PAC3.ALTADESDE, rt::Decimal(from));
            m.set(PAC3.ALTAHASTA, rt::Decimal(to));
        };
    };
    const std::string expired =
        "El periodo de facturación en condición PROVISORIA del paciente ... ha expirado..||Ud. desea";
    const std::string inpatient =
        "El paciente:  ALVAREZ, ANA|Tiene declaradas: 3 sesiones como INTERNADO..Se facturarán las mismas||Está Ud. de "
        "acuerdo?";
    const std::string acute =
        "El paciente:  ALVAREZ, ANA|Tiene declaradas: 2 sesiones AGUDAS..Se facturarán las mismas||Está Ud. de acuerdo?";
    const auto extra = [](rt::Record&, rt::Record& m) {
        m.set(PAC3.SESIONESC19, rt::Decimal(3));
        m.set(PAC3.SESIONESAGUDAS, 2);
    };
    // 12 ambulatory sessions x 400.
    const Line ambulatory = ana(0, "Sesión/Tra", 12, "4800", "P-AMB");
    const std::vector<Case> cases = {
        // 15 x 400.
        {"15 sessions pass", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 15); }, {}, {kDone},
         {ana(0, "Sesión/Tra", 15, "6000", "P-AMB")}},
        {"16 sessions", [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 16); }, {},
         {"La cobertura autoriza a facturar como máximo 15 sesiones |Sobre el paciente: ALVAREZ, ANA|está intentando "
          "facturar: 16 sesiones|LA OPERACIÓN ABORTARÁ",
          kFailed},
         {}},
        {"discharge not stated", [](rt::Record&, rt::Record& m) { m.set(PAC3.TIPOALTA, 0); }, {},
         {"Especifique si el Paciente posee alta PROVISORIA o DEFINITIVA, muchas gracias", kFailed}, {}},
        {"provisional without its dates", provisional(0, 0), {},
         {"Especifique la fecha Desde y Hasta del ALTA PROVISORIA, Muchas gracias", kFailed}, {}},
        {"provisional ending before it starts", provisional(rt::date(2024, 3, 20), rt::date(2024, 3, 5)), {},
         {"La Fecha desde NO puede ser superior que la Fecha hasta", kFailed}, {}},
        {"provisional ended last month, ignored", provisional(rt::date(2024, 1, 1), rt::date(2024, 2, 29)),
         {rt::ButtonIgnore}, {expired, kDone}, {ambulatory}},
        {"provisional ended last month, aborted", provisional(rt::date(2024, 1, 1), rt::date(2024, 2, 29)),
         {rt::ButtonAbort}, {expired, kFailed}, {}},
        {"provisional ended last December", provisional(rt::date(2023, 6, 1), rt::date(2023, 12, 31)),
         {rt::ButtonIgnore}, {expired, kDone}, {ambulatory}},
        {"provisional ending in the month", provisional(rt::date(2024, 1, 1), rt::date(2024, 3, 1)), {}, {kDone},
         {ambulatory}},
        {"provisional ending next year", provisional(rt::date(2024, 1, 1), rt::date(2025, 1, 31)), {}, {kDone},
         {ambulatory}},
        // 3 inpatient sessions x 2000 (kind 21), 2 acute x 100 (kind 13).
        {"inpatient and acute sessions agreed", extra, {rt::ButtonYes, rt::ButtonYes}, {inpatient, acute, kDone},
         {ambulatory, ana(21, "Sesión/Tra", 3, "6000", "P-INT"), ana(13, "Sesión/Tra", 2, "200", "AGs")}},
        {"inpatient and acute sessions refused", extra, {rt::ButtonNo, rt::ButtonNo}, {inpatient, acute, kDone},
         {ambulatory}},
        // Without the ambulatory line and the inpatient sessions refused he has no line and
        // coverage 41 does not count him.
        {"sessions not billed, inpatient refused",
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.NOFACTURASESIONES, 1);
             m.set(PAC3.SESIONESC19, rt::Decimal(3));
         },
         {rt::ButtonNo}, {inpatient, "SIN AFILIADOS PARA FACTURAR", kDone}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        patient41(101, "ALVAREZ, ANA", c.tweak);
        for (int a : c.answers) station.messages().answer(a);
        const size_t shown = texts().size();
        const bool billed = original(41);
        EXPECT_EQ(billed, c.messages.back() == kDone);
        EXPECT_EQ(textsSince(shown), c.messages);
        EXPECT_EQ(lastLines(), c.lines);
    }
    // The questions' buttons and titles, and the discharge every line carries.
    const auto& shown = station.messages().shown();
    const auto find = [&](const std::string& text) {
        for (const auto& m : shown)
            if (m.text == text) return m;
        return rt::RecordedMessage{};
    };
    EXPECT_EQ(find(expired).title, "ATENCIÓN !!");
    EXPECT_EQ(find(expired).buttons, rt::ButtonAbort | rt::ButtonIgnore);
    EXPECT_EQ(find(expired).defaultButton, rt::ButtonAbort);
    EXPECT_EQ(find(inpatient).title, "ATENCIÓN !!!");
    EXPECT_EQ(find(inpatient).buttons, rt::ButtonYes | rt::ButtonNo);
    EXPECT_TRUE(find(inpatient).beeped);
    startAfresh();
    patient41(101, "ALVAREZ, ANA", provisional(rt::date(2024, 1, 1), rt::date(2025, 1, 31)));
    ASSERT_TRUE(original(41));
    rt::FileCursor line(file(FAC1));
    line.setOrder();
    ASSERT_EQ(line.next(), 0);
    EXPECT_EQ(line.rec().getLong(FAC1.IVA), 1);
    EXPECT_EQ(line.rec().getLong(FAC1.FECHADESDE), rt::date(2024, 1, 1));
    EXPECT_EQ(line.rec().getLong(FAC1.FECHAHASTA), rt::date(2025, 1, 31));
}


TEST_F(FactTipo8, TransportByCoverageDistanceAndDialysis) {
    struct Case {
        const char* what;
        int coverage;
        Tweak tweak;
        std::vector<int> answers;
        std::vector<Line> lines;
        bool billsTransport = true;
    };
    const auto vat = [](rt::Record&, rt::Record& m) { m.set(PAC3.CONIVA, 1); };
    const auto trips = [](const char* n) { return [=](rt::Record&, rt::Record& m) { m.set(PAC3.SESIONESTRASLADO, n); }; };
    const auto dpca41 = [](rt::Fld practice) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, 1);
            p.set(PAC.SESIONES, 1);
            m.set(practice, 1);
            m.set(PAC3.TIPOALTA, 2);
            km(m, 30);
        };
    };
    const Line hd = ana(0, "Sesión/Tra", 12, "4800", "HD");  // 7304: 12 x 400
    const Line module = ana(0, "Sesión/Tra", 12, "5000", "PC");
    const std::vector<Case> cases = {
        // (30 - 10) x 2 x 12 x 5 = 2400: beyond the radius other coverages bill the km only.
        {"7304 beyond the radius", 7304, km(30), {}, {hd, ana(3, "30", 12, "2400", "HD")}},
        // Within it the line stands at 0.
        {"7304 within the radius", 7304, km(8), {}, {hd, ana(3, "8", 12, "0", "HD")}},
        {"7304 not billing transport", 7304, km(30), {}, {hd}, false},
        // The cap bills (20 - 10) x 2 x 12 x 5 = 1200.
        {"7304 capped", 7304, km(30, 20), {}, {hd, ana(3, "20", 12, "1200", "HD")}},
        // 8 sessions agreed: (30 - 10) x 2 x 8 x 5 = 1600.
        {"7304 transport sessions agreed", 7304, both(km(30), trips("8")), {rt::ButtonYes},
         {hd, ana(3, "30", 8, "1600", "HD")}},
        // 12 x 2000 = 24000; its transport as haemodialysis's.
        {"7304 haemodiafiltration", 7304,
         both(km(30), [](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 6); }), {},
         {ana(0, "Sesión/Tra", 12, "24000", "HDF", 6), ana(3, "30", 12, "2400", "HDF", 6)}},
        // 12 x 100 acute, and no transport for an acute patient.
        {"7304 acute", 7304, both(km(30), [](rt::Record& p, rt::Record&) { p.set(PAC.TIPOPACIENTE, 3); }), {},
         {ana(0, "Sesión/Tra", 12, "1200", "PA")}},
        // 12 x 100 + 2400 = 3600, with 21 % 4356.
        {"5704 with VAT", 5704, both(km(30), vat), {}, {module, ana(3, "30", 12, "4356", "PC")}},
        {"5704 only the km", 5704, both(km(30), onlyKm), {}, {module, ana(3, "30", 12, "2400", "PC")}},
        // Without a distance: 12 x 100 within the radius; km only: nothing.
        {"5704 without a distance", 5704, {}, {}, {module, ana(3, "Sesión/Tra", 12, "1200", "PC")}},
        {"5704 without a distance, only the km", 5704, onlyKm, {}, {module}},
        // 8 sessions agreed: 8 x 100 + (30 - 10) x 2 x 8 x 5 = 800 + 1600 = 2400.
        {"5704 transport sessions agreed", 5704, both(km(30), trips("8")), {rt::ButtonYes},
         {module, ana(3, "30", 8, "2400", "PC")}},
        // 25: (30 - 10) x 2 x 12 x 5 = 2400; with km only it bills no transport at all.
        {"25 beyond the radius", 25, km(30), {}, {ana(0, "Sesión/Tra", 12, "4800", "PC"), ana(3, "30", 12, "2400", "PC")}},
        {"25 only the km", 25, both(km(30), onlyKm), {}, {ana(0, "Sesión/Tra", 12, "4800", "PC")}},
        // Coverage 41, DPCA of one session: treatment 3000, (30 - 10) x 2 x 1 x 5 = 200.
        {"41 DPCA", 41, dpca41(PAC3.PRESTACION1), {},
         {ana(0, "Sesión/Tra", 1, "3000", "PC", 1), ana(3, "30", 1, "200", "PC", 1)}},
        // A catheter line (kind 11) still leaves a DPCA patient his transport.
        {"41 DPCA with a catheter line", 41, dpca41(PAC3.PRESTACION2), {},
         {ana(0, "Sesión/Tra", 1, "800", "PC", 11), ana(3, "30", 1, "200", "PC", 1)}},
        // DPA has no transport: treatment 3500 alone.
        {"DPA", 25,
         both(km(30),
              [](rt::Record& p, rt::Record& m) {
                  p.set(PAC.TIPODIALISIS, 5);
                  m.set(PAC3.PRESTACION1, 1);
              }),
         {}, {ana(0, "Sesión/Tra", 12, "3500", "PC", 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        changeCoverage(c.coverage, [&](rt::Record& m) { m.set(MUT.FACTURATRASLADOS, rt::Decimal(c.billsTransport ? 1 : 0)); });
        patient(c.coverage, 101, "ALVAREZ, ANA", c.tweak);
        for (int a : c.answers) station.messages().answer(a);
        ASSERT_TRUE(original(c.coverage));
        EXPECT_EQ(lastLines(), c.lines);
        ASSERT_EQ(headers().size(), 1u);
        EXPECT_EQ(headers()[0].capitas, "1.00");
    }
}

TEST_F(FactTipo8, TheTransportSessionsAreAskedAndTheDeclaredDistanceKept) {
    patient(7304, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
        km(m, 30);
        m.set(PAC3.SESIONESTRASLADO, "8");
    });
    station.messages().answer(rt::ButtonNo);
    const auto before = snapshot();
    EXPECT_FALSE(original(7304));
    EXPECT_EQ(texts(), (Texts{transportQuestion(" 8"), kFailed}));
    const auto& asked = station.messages().shown().front();
    EXPECT_EQ(asked.title, "ATENCIÓN !!!");
    EXPECT_EQ(asked.defaultButton, rt::ButtonYes);
    EXPECT_EQ(snapshot(), before);

    // The declared distance goes with the line when it is the one billed.
    struct Case {
        int distance, cap;
        const char* clave;
        const char* declared;  // FAC1:AUX9
    };
    for (const Case& c : std::vector<Case>{{30, 20, "20", "0.00"}, {30, 40, "30", "30.00"}, {30, 0, "30", "30.00"},
                                           {30, 30, "30", "30.00"}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " capped at " + std::to_string(c.cap));
        startAfresh();
        patient(7304, 101, "ALVAREZ, ANA", [&](rt::Record&, rt::Record& m) { km(m, c.distance, c.cap); });
        ASSERT_TRUE(original(7304));
        rt::FileCursor line(file(FAC1));
        std::string clave = "-", declared = "-";
        for (line.setOrder(); line.next() == 0;) {
            if (line.rec().getLong(FAC1.FACTURA) != 3) continue;
            clave = line.rec().getString(FAC1.CLAVE);
            declared = line.rec().getDecimal(FAC1.AUX9).toString();
        }
        EXPECT_EQ(clave, c.clave);
        EXPECT_EQ(declared, c.declared);
    }
}

TEST_F(FactTipo8, DischargedPatientsByTheirLastDischarge) {
    struct Case {
        const char* what;
        std::vector<std::pair<long, int>> discharges;  // date, billed in its month
        bool byOriginal, byComplement;
    };
    const long march10 = rt::date(2024, 3, 10);
    const std::vector<Case> cases = {
        {"in the month, its month billed", {{march10, 1}}, true, true},
        {"in the month under another mark", {{march10, 3}}, false, true},
        {"in the month, its month not billed", {{march10, 0}}, false, false},
        {"a later month", {{rt::date(2024, 4, 2), 0}}, false, true},
        {"an earlier month", {{rt::date(2024, 2, 10), 1}}, false, false},
        {"the last discharge decides", {{march10, 1}, {rt::date(2024, 3, 20), 0}}, false, false},
        {"no discharge row", {}, false, false},
    };
    // The module 5000 with a blank text.
    const std::vector<Line> billed = {{"GOMEZ, GABRIEL", 0, "Sesión/Tra", 12, money("5000"), "", 2}};
    for (const Case& c : cases) {
        for (const bool complementRun : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (complementRun ? ", complement" : ", original"));
            startAfresh();
            patient(5704, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
                p.set(PAC.ESTADO, 2);
                onlyKm(p, m);
            });
            ASSERT_EQ(file(rec::Egresos()).empty(), 0);
            for (const auto& [date, mark] : c.discharges) discharge(5704, 107, date, mark);
            tick(5704, 107, period);
            ASSERT_TRUE(complementRun ? complement(5704, 1) : original(5704));
            EXPECT_EQ(lastLines(), (complementRun ? c.byComplement : c.byOriginal) ? billed : std::vector<Line>{});
        }
    }
    // A discharged acute patient gets his acute line alone: 12 x 100.
    startAfresh();
    patient(5704, 107, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        p.set(PAC.TIPOPACIENTE, 3);
        onlyKm(p, m);
    });
    discharge(5704, 107, march10, 1);
    ASSERT_TRUE(original(5704));
    EXPECT_EQ(lastLines(), (std::vector<Line>{{"GOMEZ, GABRIEL", 0, "Sesión/Tra", 12, money("1200"), "PA", 2}}));
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].capitas, "1.00");
}


TEST_F(FactTipo8, AcuteAndAdditionalLines) {
    struct Case {
        const char* what;
        int coverage;
        Tweak tweak;
        std::vector<Line> lines;
        double ciPrice = 450;  // MUT:VALORSESIONCI
    };
    const auto acute = [](int sessions) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPOPACIENTE, 3);
            p.set(PAC.SESIONES, sessions);
            m.set(PAC3.CONIVA, 1);
            m.set(PAC3.TIPOALTA, 2);
            m.set(PAC3.SOLOKMS, 1);
        };
    };
    const auto inpatient = [](int sessions, int ci) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.SESIONES, sessions);
            m.set(PAC3.CRONICOINTERNADO, 1);
            m.set(PAC3.SESIONESCI, ci);
            m.set(PAC3.SOLOKMS, 1);
        };
    };
    const auto notBilled = [](int ci) {
        return [=](rt::Record& p, rt::Record& m) {
            m.set(PAC3.NOFACTURASESIONES, 1);
            m.set(PAC3.CRONICOINTERNADO, 1);
            m.set(PAC3.SESIONESCI, ci);
            onlyKm(p, m);
        };
    };
    const auto covid = [](int sessions) {
        return [=](rt::Record&, rt::Record& m) {
            m.set(PAC3.COVID, 1);
            m.set(PAC3.CANTSESIONESCOVID, rt::Decimal(sessions));
            m.set(PAC3.SOLOKMS, 1);
        };
    };
    const Line module = ana(0, "Sesión/Tra", 12, "5000", "PC");
    const std::vector<Case> cases = {
        // 10 x 100 x 1.21 = 1210.
        {"41, acute with VAT", 41, acute(10), {ana(0, "Sesión/Tra", 10, "1210", "PA+IVA")}},
        {"5704, acute with VAT", 5704, acute(10), {ana(0, "Sesión/Tra", 10, "1210", "PA")}},
        // The COVID-19 line stands even at 0; 2 x 600 = 1200 otherwise.
        {"5704, no COVID-19 sessions", 5704, covid(0), {module, ana(21, "", 0, "0", "C19-CI")}},
        {"5704, COVID-19 sessions", 5704, covid(2), {module, ana(21, "", 2, "1200", "C19-CI")}},
        // T = 4 + 2 = 6 below 8: 4 x 400 = 1600, then 2 x 450 = 900.
        {"inpatient sessions below the range", 5704, inpatient(4, 2),
         {ana(0, "Sesión/Tra", 4, "1600", "PC"), ana(21, "", 2, "900", "CI")}},
        // T = 8 + 2 = 10 in the range: (450 - 400) x 2 = 100.
        {"inpatient sessions in the range", 5704, inpatient(8, 2),
         {ana(0, "Sesión/Tra", 8, "5000", "PC"), ana(21, "", 2, "100", "Diferencia CI")}},
        // The same with the inpatient session below the session: no difference to bill.
        {"inpatient session below the session's price", 5704, inpatient(8, 2), {ana(0, "Sesión/Tra", 8, "5000", "PC")},
         300},
        // Not billed as sessions: N = 5 below 8: 5 x 450; N = 10 in the range: 50 x 10 + 5000.
        {"sessions not billed, few inpatient ones", 5704, notBilled(5), {ana(21, "", 5, "2250", "Ad.Sesiones CI")}},
        {"sessions not billed, inpatient ones in the range", 5704, notBilled(10),
         {ana(21, "", 10, "5500", "Ad.Sesiones CI")}},
        // Other coverages have no additional lines: 25 bills 12 x 400 alone.
        {"25, inpatient sessions", 25, inpatient(12, 2), {ana(0, "Sesión/Tra", 12, "4800", "PC")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        changeCoverage(c.coverage, [&](rt::Record& m) { m.set(MUT.VALORSESIONCI, c.ciPrice); });
        patient(c.coverage, 101, "ALVAREZ, ANA", c.tweak);
        ASSERT_TRUE(original(c.coverage));
        EXPECT_EQ(lastLines(), c.lines);
    }
    // A transport-only complement gives an acute patient no line: nobody to bill.
    startAfresh();
    patient(5704, 101, "ALVAREZ, ANA", acute(10));
    tick(5704, 101, period);
    const size_t shown = texts().size();
    ASSERT_TRUE(complement(5704, 3));
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(textsSince(shown), (Texts{"SIN AFILIADOS PARA FACTURAR", kDone}));
}

TEST_F(FactTipo8, VouchersComeOnlyWithAHeaderAndNeverRunIntoTheCoverage) {
    // Nobody billed: the invoice counter moves on, the coverage's does not.
    ASSERT_TRUE(original(5704));
    EXPECT_EQ(texts(), (Texts{"SIN AFILIADOS PARA FACTURAR", kDone}));
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(coverageCounterRow(5704, "-"), "-");

    // Another coverage: no voucher and no date. The original ignores a presentation and an
    // option: presentation 1, and the transport-only option bills the session line too.
    patient(7304, 101, "ALVAREZ, ANA");
    ASSERT_TRUE(original(7304, 4, 3));
    EXPECT_EQ(headers()[0].presentation, 1);
    EXPECT_EQ(lastLines(), (std::vector<Line>{ana(0, "Sesión/Tra", 12, "4800", "HD")}));
    EXPECT_EQ(lastHeader(FAC.NROCOMPROBANTE), "");
    EXPECT_EQ(lastHeader(FAC.FECHA), "0");
    EXPECT_EQ(lastHeader(FAC.TIPOFACTURA), "2");

    // A counter that would carry into the coverage's digits (99999999 + 1 reads 570500000000):
    // refused, on the first voucher or on the transport's second.
    struct Case {
        long counter;
        Tweak tweak;
    };
    for (const Case& c : {Case{99999999, onlyKm}, Case{99999998, {}}}) {
        SCOPED_TRACE(c.counter);
        startAfresh();
        coverageCounter(5704, c.counter);
        patient(5704, 101, "ALVAREZ, ANA", c.tweak);
        const auto before = snapshot();
        const size_t shown = texts().size();
        EXPECT_FALSE(original(5704));
        EXPECT_EQ(textsSince(shown), (Texts{"El Numerador Cobertura: 5704 no cabe en los ocho dígitos del "
                                       "comprobante|EL PROCESO ABORTARÁ."}));
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(FactTipo8, AFailedWriteLeavesTheFolderAndEveryCounterAsTheyWere) {
    // The module 5000, its transport 3600 and an AVT 2000: three lines, two vouchers.
    const auto month = [](rt::Record&, rt::Record& m) {
        km(m, 30);
        m.set(PAC3.PRESTACION4, 1);
    };
    struct Case {
        const char* file;
        int nth;
        bool complementRun;
        Texts messages;
    };
    const std::vector<Case> cases = {
        {"FacCue", 1, false, {"Error al intentar actualizar Factura Cuerpo...90", kFailed}},
        {"FacCue", 2, false, {"Error al intentar agregar registro Factura Cuerpo (Extras)...90", kFailed}},
        {"FacCue", 3, false, {"Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90", kFailed}},
        {"FactCab", 1, false,
         {"Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"}},
        {"FactCab", 1, true, {"Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"}},
        {"Numerador", 1, false, {"Error al Iniciar Numerador de Facturas  ... 90", kFailed}},
        {"Numerador", 2, false, {"Error al Agregar Numerador Automático de Factura Cobertura: 5704   ... abortando"}},
        {"Numerador", 3, false,
         {"Error al Actualizar Numerador Automático de Factura Cobertura: 5704   ... abortando"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.nth) + (c.complementRun ? " complement" : ""));
        startAfresh();
        patient(5704, 101, "ALVAREZ, ANA", month);
        tick(5704, 101, period);
        const auto before = snapshot();
        const size_t shown = texts().size();
        station.storage().failWrite(c.file, c.nth, 90);
        EXPECT_FALSE(c.complementRun ? complement(5704, 1) : original(5704));
        station.storage().clearFaults();
        EXPECT_EQ(textsSince(shown), c.messages);
        EXPECT_EQ(snapshot(), before);
    }
    // The same run without a fault bills it all: 5000 + 3600 + 2000.
    ASSERT_TRUE(original(5704));
    EXPECT_EQ(headers()[0].total, "10600.00");
}


TEST_F(FactTipo8, SessionAndTreatmentPricesByCoverage) {
    struct Case {
        const char* what;
        int coverage;
        Tweak tweak;
        std::vector<Line> lines;
        int rangeFrom = 8;  // MUT:RANGODESDE
    };
    // Every case bills no transport (km only, no distance).
    const auto set = [](std::function<void(rt::Record&, rt::Record&)> f) {
        return [=](rt::Record& p, rt::Record& m) {
            m.set(PAC3.SOLOKMS, 1);
            f(p, m);
        };
    };
    const auto peritoneal = [](int kind, int sessions, rt::Fld practice) {
        return [=](rt::Record& p, rt::Record& m) {
            p.set(PAC.TIPODIALISIS, kind);
            p.set(PAC.SESIONES, sessions);
            m.set(practice, 1);
        };
    };
    const auto vat = [](rt::Record&, rt::Record& m) { m.set(PAC3.CONIVA, 1); };
    const std::vector<Case> cases = {
        // 11 below a range from 12: 11 x 400; 8 + 4 inpatient sessions reach it: the module.
        {"5704 below the range", 5704, set([](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 11); }),
         {ana(0, "Sesión/Tra", 11, "4400", "PC")}, 12},
        // ... and its 4 inpatient sessions in the range 12..13: (450 - 400) x 4 = 200.
        {"5704 in the range with inpatient sessions", 5704,
         set([](rt::Record& p, rt::Record& m) {
             p.set(PAC.SESIONES, 8);
             m.set(PAC3.CRONICOINTERNADO, 1);
             m.set(PAC3.SESIONESCI, 4);
         }),
         {ana(0, "Sesión/Tra", 8, "5000", "PC"), ana(21, "", 4, "200", "Diferencia CI")}, 12},
        // HBsAg-positive: 12 x 600 on a kind-30 line, whatever the range.
        {"5704 positive", 5704, set([](rt::Record& p, rt::Record&) { p.set(PAC.HBSAGPOSITIVO, 1); }),
         {ana(30, "Sesión/Tra", 12, "7200", "PC")}},
        // Sessions not billed: no DPCA item line, and 5704 still counts the patient.
        {"5704 DPCA, sessions not billed", 5704,
         set(both(peritoneal(1, 4, PAC3.PRESTACION1), [](rt::Record&, rt::Record& m) {
             m.set(PAC3.NOFACTURASESIONES, 1);
         })),
         {}},
        // Paediatric: 12 x 350 "PED"; DPCA 2500 "DPCA-PED", both with a blank key.
        {"25 paediatric haemodialysis", 25, set([](rt::Record&, rt::Record& m) { m.set(PAC3.PEDIATRICO, rt::Decimal(1)); }),
         {ana(0, "", 12, "4200", "PED")}},
        {"25 paediatric DPCA", 25,
         set(both(peritoneal(1, 1, PAC3.PRESTACION1),
                  [](rt::Record&, rt::Record& m) { m.set(PAC3.PEDIATRICO, rt::Decimal(1)); })),
         {ana(0, "", 1, "2500", "DPCA-PED", 1)}},
        // Only the extraction: one line of kind 12 at 500.
        {"DPCA extraction alone", 25, set(peritoneal(1, 1, PAC3.PRESTACION3)), {ana(0, "Sesión/Tra", 1, "500", "PC", 12)}},
        {"DPA re-placement alone", 25, set(peritoneal(5, 12, PAC3.PRESTACION4)),
         {ana(0, "Sesión/Tra", 12, "900", "PC", 53)}},
        // 7304: urban 12 x 350 with km only, inter-urban 12 x 400; VAT 21 %.
        {"7304 urban", 7304, set([](rt::Record&, rt::Record&) {}), {ana(0, "Sesión/Tra", 12, "4200", "HD")}},
        {"7304 urban with VAT", 7304, set(vat), {ana(0, "Sesión/Tra", 12, "5082", "HD+Iva")}},
        {"7304 inter-urban", 7304, set([](rt::Record&, rt::Record& m) { m.set(PAC3.TIPOMODULO, 2); }),
         {ana(0, "Sesión/Tra", 12, "4800", "HD")}},
        // 3000 x 1.21, 3500 x 1.21, 12 x 2000 x 1.21.
        {"7304 DPCA with VAT", 7304, set(both(peritoneal(1, 1, PAC3.PRESTACION2), vat)),
         {ana(0, "Sesión/Tra", 1, "3630", "DPCA+Iva", 1)}},
        {"7304 DPA with VAT", 7304, set(both(peritoneal(5, 12, PAC3.PRESTACION2), vat)),
         {ana(0, "Sesión/Tra", 12, "4235", "DPA+Iva", 5)}},
        {"7304 haemodiafiltration with VAT", 7304,
         set(both([](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 6); }, vat)),
         {ana(0, "Sesión/Tra", 12, "29040", "HDF+Iva", 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        changeCoverage(c.coverage, [&](rt::Record& m) { m.set(MUT.RANGODESDE, c.rangeFrom); });
        patient(c.coverage, 101, "ALVAREZ, ANA", c.tweak);
        ASSERT_TRUE(original(c.coverage));
        EXPECT_EQ(lastLines(), c.lines);
        ASSERT_EQ(headers().size(), 1u);
        EXPECT_EQ(headers()[0].capitas, "1.00");
    }
}


TEST_F(FactTipo8, AMissingCoverageFailsTheRunBeforeAndAfterTheScan) {
    const std::string missing = "ERROR AL LOCALIZAR COBERTURA .... EL PROCESO ABORTARÁ.";
    EXPECT_FALSE(original(99));
    EXPECT_EQ(texts(), (Texts{missing, missing, kFailed}));
    const size_t shown = texts().size();
    EXPECT_FALSE(complement(99, 1));
    EXPECT_EQ(textsSince(shown), (Texts{missing, "Error al localizar tabla Cobertura ...", kFailed}));
    EXPECT_EQ(counter(), 0);
}

}  // namespace
