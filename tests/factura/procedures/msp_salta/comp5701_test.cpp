// A complement of the Salta ministry's month for the ticked patients, by the option chosen:
// the lines of each option, the module-or-sessions question, the original's sessions, the
// discharged patients, the refusals and forced write failures.
#include <gtest/gtest.h>

#include <set>

#include "factura/invoices/factura_logic.h"
#include "factura/procedures/msp_salta/salta_folder.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"

namespace {

using namespace testing_support;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
constexpr int kModule = rt::ButtonAbort;    // "MODULO"
constexpr int kSessions = rt::ButtonRetry;  // "SESIÓN"

class Comp5701 : public SaltaFolder {
public:
    bool complement(int option, int sameSessions = 0) {
        vars.opcion = option;
        vars.mismasSesionesOriginal = sameSessions;
        return run("EJECUTACOMP5701", 5701, period, 2);
    }

    // A patient ticked for the complement; the tick outlives the patient between cases.
    void ticked(long affiliate, const char* name, const Tweak& tweak = {}) {
        patient(5701, affiliate, name, tweak);
        if (ticks_.insert(affiliate).second) tick(5701, affiliate, period);
    }

    static std::string question(const char* name, int sessions) {
        return std::string("El total de diálisis ambulatorias indicadas sobre el paciente: |") + name +
               " ascienden a: " + std::to_string(sessions) + "||Ud. desea facturar por:";
    }

    // The lines a complement bills for one ticked patient, active or discharged in the month;
    // none when it wrote no invoice. The patient is gone afterwards.
    std::vector<Line> billAlone(int option, bool discharged, const Tweak& tweak) {
        ticked(101, "ALVAREZ, ANA", [&](rt::Record& p, rt::Record& m) {
            tweak(p, m);
            if (discharged) p.set(PAC.ESTADO, 2);
        });
        if (discharged) discharge(5701, 101, rt::date(2024, 3, 10), 1);
        const auto before = headers().size();
        const bool ok = complement(option);
        EXPECT_TRUE(ok);
        const auto out = headers().size() == before ? std::vector<Line>{} : lastLines();
        forget(101);
        return out;
    }

private:
    std::set<long> ticks_;
};

TEST_F(Comp5701, EachOptionBillsItsLines) {
    // Haemodialysis in the range 8..13, 25 km, a vascular access.
    ticked(101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.DISTANCIA, rt::Decimal(25));
        m.set(PAC3.PRESTACION4, 1);
    });
    // Acute with VAT, 2 COVID-19 sessions, a vascular access.
    ticked(102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.CONIVA, 1);
        m.set(PAC3.COVID, 1);
        m.set(PAC3.SESIONESCOVID, rt::Decimal(2));
        m.set(PAC3.PRESTACION4, 1);
    });
    // DPA with its monthly treatment and a catheter placement.
    ticked(103, "CASTRO, CARLA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 5);
        m.set(PAC3.PRESTACION1, 1);
        m.set(PAC3.PRESTACION2, 1);
    });
    // DPCA with a catheter placement only.
    ticked(104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION2, 1);
    });
    // HBsAg-positive haemodialysis, only km billed (none here), 3 inpatient sessions.
    ticked(105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.HBSAGPOSITIVO, 1);
        m.set(PAC3.SOLOKMS, 1);
        m.set(PAC3.CRONICOINTERNADO, 1);
        m.set(PAC3.SESIONESCI, 3);
    });
    // Discharged in the month, its month billed, 5 sessions below the range.
    ticked(106, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        p.set(PAC.SESIONES, 5);
        m.set(PAC3.SOLOKMS, 1);
    });
    discharge(5701, 106, rt::date(2024, 3, 10), 1);

    struct Case {
        int option;
        std::vector<int> answers;
        std::vector<std::string> questions;
        const char* total;
        const char* conceptText;
    };
    const std::vector<Case> cases = {
        // 101: module 5000, transport 12 x 100 + (25 - 10) x 2 x 12 x 5 = 3000, AVT 2000;
        // 102: 10 x 100 x 1.21 = 1210, 2 x 700 = 1400, AVT 2000; 103: DPA 3500 + placement 800;
        // 104: placement 800, transport 4 x 100 = 400; 105: positive 12 x 600 = 7200, CI 3 x 300 = 900;
        // 106: 5 x 400 = 2000.
        {0, {kModule}, {question("ALVAREZ, ANA", 12)}, "30210.00", "Periodo 03/2024 - MODULOS - 6 Afiliados"},
        // 101: 12 x 400 = 4800; 103: 4300; 104: 800; 105 (HBsAg alone is not positive here): 5000; 106: 2000.
        {14,
         {kSessions, kModule},
         {question("ALVAREZ, ANA", 12), question("ESPINOSA, EVA", 12)},
         "16900.00",
         "Periodo 03/2024 - MODULOS - 5 Afiliados"},
        // 101: 3000; 104: 400.
        {3, {}, {}, "3400.00", "Periodo 03/2024 - TRASLADOS - 2 Afiliados"},
        // 102: 1210 + 1400 + 2000.
        {13, {}, {}, "4610.00", "Periodo 03/2024 - AGUDOS - 1 Afiliado"},
        // 101 and 102: AVT 2000 each; 105: CI 900.
        {20, {}, {}, "4900.00", "Periodo 03/2024 - Acc.Vasc.Transitorio/Crónicos Internados - 3 Afiliados"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (int a : c.answers) station.messages().answer(a);
        const auto shown = texts().size();
        ASSERT_TRUE(complement(c.option));
        auto questions = c.questions;
        questions.push_back("PROCESO FINALIZADO");
        EXPECT_EQ(textsSince(shown), questions);
        EXPECT_EQ(headers().back().total, c.total);
        EXPECT_EQ(headers().back().text, c.conceptText);
        EXPECT_EQ(headers().back().presentation, 2);
        EXPECT_EQ(options().back(), c.option);
    }
    EXPECT_EQ(vouchers(), (std::vector<std::string>{"570100000001", "570100000002", "570100000003", "570100000004",
                                                    "570100000005"}));
    // The question offers the module (its default) or the sessions, after the beep.
    const rt::RecordedMessage& asked = station.messages().shown().front();
    EXPECT_EQ(asked.title, "ATENCIÓN !!!");
    EXPECT_EQ(asked.icon, rt::Icon::Exclamation);
    EXPECT_EQ(asked.buttons, kModule | kSessions);
    EXPECT_EQ(asked.defaultButton, kModule);
    EXPECT_TRUE(asked.beeped);
    EXPECT_NE(asked.captions.find("MODULO,SESIÓN"), std::string::npos) << asked.captions;
    EXPECT_EQ(rt::buttonCaption(kModule), "&Abort");  // the captions are back
    expectText("procedures/msp_salta/expected/complement_options.txt");
}

TEST_F(Comp5701, DischargedPatientsAreBilledByTheOriginalsRule) {
    struct Case {
        const char* what;
        long date;
        int billedInMonth;
        bool billed;
    };
    const std::vector<Case> cases = {
        {"left later, its month not billed", rt::date(2024, 4, 10), 0, false},
        {"left later, its month billed", rt::date(2024, 4, 10), 1, true},
        {"left in the month, billed", rt::date(2024, 3, 10), 1, true},
        {"left in the month, marked otherwise", rt::date(2024, 3, 10), 2, false},
        {"left before", rt::date(2024, 2, 10), 1, false},
    };
    long affiliate = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++affiliate;
        ticked(affiliate, "GOMEZ, GABRIEL", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
        discharge(5701, affiliate, c.date, c.billedInMonth);
        const auto before = headers().size();
        ASSERT_TRUE(complement(14));
        // In the range: MODULO by default, 5000.
        EXPECT_EQ(headers().size() > before,  c.billed);
        if (c.billed) {
            EXPECT_EQ(lastLines(), (std::vector<Line>{{"GOMEZ, GABRIEL", 14, "Sesión/Tra", 12, "5000.00", "PC", 2}}));
        }
        forget(affiliate);
    }
}

TEST_F(Comp5701, AcuteAndPositivePatientsByOption) {
    struct Case {
        const char* what;
        int option;
        bool discharged;
        Tweak tweak;
        std::vector<Line> lines;
    };
    const auto acute = [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.PRESTACION4, 1);
    };
    const auto hiv = [&](rt::Record& p, rt::Record& m) {
        acute(p, m);
        p.set(PAC.HIVPOSITIVO, 1);
    };
    const Line avt{"ALVAREZ, ANA", 20, "", 10, "2000.00", "AVT", 2};
    const std::vector<Case> cases = {
        // 10 x 700 = 7000 and nothing else.
        {"HIV-positive acute, everything", 0, false, hiv, {{"ALVAREZ, ANA", 30, "Sesión/Tra", 10, "7000.00", "PA", 2}}},
        // The same line, then his vascular access.
        {"HIV-positive acute, acute only", 13, false, hiv, {{"ALVAREZ, ANA", 30, "Sesión/Tra", 10, "7000.00", "PA", 2}, avt}},
        // Discharged: no positive branch, 10 x 100 = 1000.
        {"HIV-positive acute discharged, acute only", 13, true, hiv,
         {{"ALVAREZ, ANA", 13, "Sesión/Tra", 10, "1000.00", "PA", 2}, avt}},
        {"acute discharged, everything", 0, true, acute, {}},
        {"neither access nor inpatient", 20, false, [](rt::Record&, rt::Record&) {}, {}},
        // Sessions not billed: the COVID-19 line (3 x 700 = 2100) and the access only.
        {"sessions not billed", 13, false,
         [&](rt::Record& p, rt::Record& m) {
             acute(p, m);
             m.set(PAC3.NOFACTURASESIONES, 1);
             m.set(PAC3.COVID, 1);
             m.set(PAC3.SESIONESCOVID, rt::Decimal(3));
         },
         {{"ALVAREZ, ANA", 13, "Sesión/Tra", 3, "2100.00", "C19-A", 2}, {"ALVAREZ, ANA", 20, "", 10, "2000.00", "AVT", 2}}},
        // An acute inpatient: 10 x 300 = 3000 under the access option too.
        {"acute inpatient", 20, false,
         [&](rt::Record& p, rt::Record& m) {
             acute(p, m);
             m.set(PAC3.PRESTACION4, 0);
             m.set(PAC3.CRONICOINTERNADO, 1);
             m.set(PAC3.SESIONESCI, 10);
         },
         {{"ALVAREZ, ANA", 21, "", 10, "3000.00", "CI", 2}}},
        // Chronic, HIV-positive: 12 x 600 = 7200.
        {"HIV-positive chronic, modules only", 14, false,
         [](rt::Record& p, rt::Record&) { p.set(PAC.HIVPOSITIVO, 1); },
         {{"ALVAREZ, ANA", 30, "Sesión/Tra", 12, "7200.00", "PC", 2}}},
        // Haemodiafiltration: 10 x 450 = 4500 with everything, no line with the modules only.
        {"haemodiafiltration, everything", 0, false,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 6);
             p.set(PAC.SESIONES, 10);
             m.set(PAC3.SOLOKMS, 1);
         },
         {{"ALVAREZ, ANA", 0, "Sesión/Tra", 10, "4500.00", "PC", 6}}},
        {"haemodiafiltration, modules only", 14, false,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 6);
             p.set(PAC.SESIONES, 10);
         },
         {}},
        // DPCA with COVID-19 sessions not billed its sessions: the COVID-19 line alone, 2 x 600.
        {"DPCA, sessions not billed", 14, false,
         [](rt::Record& p, rt::Record& m) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 4);
             m.set(PAC3.NOFACTURASESIONES, 1);
             m.set(PAC3.COVID, 1);
             m.set(PAC3.SESIONESCOVID, rt::Decimal(2));
         },
         {{"ALVAREZ, ANA", 25, "Sesión/Tra", 2, "1200.00", "C19", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(billAlone(c.option, c.discharged, c.tweak), c.lines);
    }
}

TEST_F(Comp5701, TransportLines) {
    struct Case {
        const char* what;
        int option;
        bool discharged;
        int billsTransportMark;
        Tweak tweak;
        std::vector<Line> lines;
    };
    const auto dpca = [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 4);
        m.set(PAC3.PRESTACION2, 1);
        m.set(PAC3.SOLOKMS, 1);
    };
    const std::vector<Case> cases = {
        // Capped at 20 of 30: 12 x 100 + (20 - 10) x 2 x 12 x 5 = 2400, with 21 % VAT 2904.
        {"capped, with VAT", 3, false, 1,
         [&](rt::Record& p, rt::Record& m) {
             km(30, 20)(p, m);
             m.set(PAC3.CONIVA, 1);
         },
         {{"ALVAREZ, ANA", 3, "20", 12, "2904.00", "PC", 2}}},
        // Only the km: 1200.
        {"only the km", 3, false, 1,
         [&](rt::Record& p, rt::Record& m) {
             km(20, 0)(p, m);
             m.set(PAC3.SOLOKMS, 1);
         },
         {{"ALVAREZ, ANA", 3, "20.00", 12, "1200.00", "PC", 2}}},
        {"a coverage without transport", 3, false, 0, km(20, 0), {}},
        // Within the threshold the sessions' 12 x 100 are billed without VAT.
        {"within the threshold, with VAT", 3, false, 1,
         [&](rt::Record& p, rt::Record& m) {
             km(8)(p, m);
             m.set(PAC3.CONIVA, 1);
         },
         {{"ALVAREZ, ANA", 3, "8.00", 12, "1200.00", "PC", 2}}},
        // A catheter line first: the patient's own type still bills his trips, at 0 when
        // only km beyond the threshold are billed and there are none.
        {"DPCA discharged, only km", 3, true, 1, dpca, {{"ALVAREZ, ANA", 3, "Sesión/Tra", 4, "0.00", "", 1}}},
        {"DPCA discharged, coverage without transport", 3, true, 0, dpca, {}},
        // Haemodiafiltration: transport with everything (12 x 100 = 1200 beside 10 x 450), none alone.
        {"haemodiafiltration, everything", 0, false, 1,
         [](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 6); },
         {{"ALVAREZ, ANA", 0, "Sesión/Tra", 12, "5400.00", "PC", 6}, {"ALVAREZ, ANA", 3, "Sesión/Tra", 12, "1200.00", "Traslados", 6}}},
        {"haemodiafiltration, transport only", 3, false, 1, [](rt::Record& p, rt::Record&) { p.set(PAC.TIPODIALISIS, 6); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        billsTransport(c.billsTransportMark);
        EXPECT_EQ(billAlone(c.option, c.discharged, c.tweak), c.lines);
    }
}

TEST_F(Comp5701, TheDeclaredDistanceIsKeptUnlessCapped) {
    // Unlike the month's, a cap above the distance keeps the distance declared.
    struct Case {
        int distance, cap;
        const char* billed;  // FAC1:CLAVE and FAC1:AUX9 of the transport line
    };
    for (const Case& c : std::vector<Case>{{40, 30, "30 / 0.00"}, {40, 0, "40.00 / 40.00"}, {30, 40, "30.00 / 30.00"}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " capped at " + std::to_string(c.cap));
        ticked(101, "ALVAREZ, ANA", km(c.distance, c.cap));
        ASSERT_TRUE(complement(3));
        EXPECT_EQ(billedDistance(), c.billed);
        forget(101);
    }
}

TEST_F(Comp5701, RepeatsTheOriginalsSessionsWhenAsked) {
    // The original: the module for 10 sessions, transport confirmed for 9 (9 x 100 = 900).
    patient(5701, 101, "ALVAREZ, ANA", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.SESIONES, 10);
        m.set(PAC3.SESIONESTRASLADO, "9");
    });
    station.messages().answer(rt::ButtonYes);
    ASSERT_TRUE(run("FACTMSP_DIALISIS", 5701, period));
    forget(101);
    ticked(101, "ALVAREZ, ANA");  // 12 sessions now
    const auto shown = texts().size();
    ASSERT_TRUE(complement(0, 1));
    // The module line takes the original's 10, the trips its 9; the complement's own lines
    // (another presentation) are not read back.
    EXPECT_EQ(textsSince(shown), (std::vector<std::string>{question("ALVAREZ, ANA", 10), "PROCESO FINALIZADO"}));
    EXPECT_EQ(lastLines(), (std::vector<Line>{{"ALVAREZ, ANA", 0, "Sesión/Tra", 10, "5000.00", "PC", 2},
                                              {"ALVAREZ, ANA", 3, "Sesión/Tra", 9, "900.00", "Traslados", 2}}));
    ASSERT_TRUE(complement(0, 0));
    EXPECT_EQ(lastLines()[1].sessions, 12);
    // The complements' own lines of 12 sessions are not the original's.
    ASSERT_TRUE(complement(0, 1));
    EXPECT_EQ(lastLines()[0].sessions, 10);
    EXPECT_EQ(lastLines()[1].sessions, 9);
    // The month and its complements draw their vouchers from the one counter.
    EXPECT_EQ(vouchers(), (std::vector<std::string>{"570100000001", "570100000002", "570100000003", "570100000004"}));
}

TEST_F(Comp5701, RefusedStepsFailTheRunAndLeaveTheFolder) {
    struct Case {
        const char* what;
        int option;
        Tweak tweak;
        std::vector<std::string> messages;
        int answer = 0;
    };
    const std::vector<Case> cases = {
        // Its own message, a line of 0 written and rolled back that counts nobody, no write error.
        {"sessions above the range", 14, [](rt::Record& p, rt::Record&) { p.set(PAC.SESIONES, 16); },
         {"El Máximo de Sesiones a Facturar es de: 13, mientras que sobre el paciente: ALVAREZ, ANA se han "
          "especificado: 16|EL PROCESO ABORTARÁ"}},
        {"DPCA declaring five sessions, transport only", 3,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 5);
         },
         {"El tipo de Diálisis del Paciente: ALVAREZ, ANA es DPCA|La cantidad de sesiones declaradas es de: 5|Solo se "
          "autoriza a declarar hasta 4 sesiones...muchas gracias|El proceso abortará..."}},
        {"DPCA without a practice", 14,
         [](rt::Record& p, rt::Record&) {
             p.set(PAC.TIPODIALISIS, 1);
             p.set(PAC.SESIONES, 4);
         },
         {"NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA",
          "SIN AFILIADOS PARA FACTURAR"}},
        {"no module", 20, [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); },
         {"Error al localizar Módulo Especial de Facturación del paciente: ALVAREZ, ANA", "SIN AFILIADOS PARA FACTURAR"}},
        // Asked only of a patient whose distance is known.
        {"transport sessions refused", 3,
         [](rt::Record&, rt::Record& m) {
             m.set(PAC3.DISTANCIA, rt::Decimal(25));
             m.set(PAC3.SESIONESTRASLADO, "8");
         },
         {"Se facturarán:  8 sesiones sobre los traslados |del paciente: ALVAREZ, ANA||ESTÁ UD. DE ACUERDO ?"},
         rt::ButtonNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ticked(101, "ALVAREZ, ANA", c.tweak);
        if (c.answer) station.messages().answer(c.answer);
        const auto before = snapshot();
        const auto shown = texts().size();
        EXPECT_FALSE(complement(c.option));
        EXPECT_EQ(textsSince(shown), c.messages);
        EXPECT_EQ(snapshot(), before);
        forget(101);
    }
}

TEST_F(Comp5701, AFailedWriteLeavesTheFolderAsItWas) {
    // Everything: module, transport (25 km) and access lines.
    ticked(101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.DISTANCIA, rt::Decimal(25));
        m.set(PAC3.PRESTACION4, 1);
    });
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FacCue", 3, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
            {"Numerador", 2, "Error al Agregar Numerador Automático de Factura Cobertura: 5701   ... abortando"},
            {"FactCab", 1, "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR90"},
        },
        [&](const ForcedFailure&) { return complement(0); });
    forget(101);
    // A discharged acute patient's sessions: the message names him, with no error number;
    // his COVID-19 line follows.
    ticked(102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.ESTADO, 2);
        p.set(PAC.TIPOPACIENTE, 3);
        m.set(PAC3.COVID, 1);
        m.set(PAC3.SESIONESCOVID, rt::Decimal(2));
    });
    discharge(5701, 102, rt::date(2024, 3, 10), 1);
    expectEachFailureLeavesTheFolder(
        {{"FacCue", 1, "Error al actualizar registro cuerpo de Factura paciente de Baja:  BENITEZ, BRUNO|El proceso abortará"}},
        [&](const ForcedFailure&) { return complement(13); });
}

// A complement billed before any original of the session takes the invoice type the centre
// set, from the row the billing window read when it opened.
TEST_F(Comp5701, ItsInvoiceTypeIsTheCentresAsTheWindowReadIt) {
    const auto& PAR = rec::Parametros();
    auto& parameters = open.take(file(PAR));
    parameters.rec().clear();
    parameters.rec().set(PAR.CODIGO, 1.0);
    parameters.rec().set(PAR.CENTRO, kCentre);
    parameters.rec().set(PAR.TIPOFACTURA, 3);  // "C"
    ASSERT_EQ(parameters.add(), 0);
    parameters.rec().clear();  // nothing has read the row yet
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = station.folder().string();
    GLO::PathSCont.clear();
    ticked(101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.PRESTACION4, 1); });
    {
        factura::invoices::FacturaLogic window([](short, long) { return true; },
                                               [](factura::invoices::RunKind, const factura::RunContext&) {},
                                               [](const std::string&) {}, factura::plainRunWindows());
        ASSERT_TRUE(window.open(period));
        ASSERT_TRUE(complement(20));
    }
    GLO::Cuenta = 0;
    GLO::PathArchivos.clear();
    const auto& FAC = rec::FactCab();
    rt::FileCursor c(file(FAC));
    c.setOrder();
    ASSERT_EQ(c.next(), 0);
    EXPECT_EQ(c.rec().getLong(FAC.TIPOFACTURA), 3);
}

TEST_F(Comp5701, ACounterBeyondEightDigitsIsRefused) {
    coverageCounter(5701, 99999999);
    ticked(101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.PRESTACION4, 1); });
    const auto before = snapshot();
    EXPECT_FALSE(complement(20));
    EXPECT_EQ(texts().back(),
              "El Numerador Cobertura: 5701 no cabe en los ocho dígitos del comprobante|EL PROCESO ABORTARÁ.");
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
