// Re-billing a complement of 52 and 54 with the original's sessions at today's prices: the
// pricing of each kind of line, a month billed again, and the original read back only
// while its invoice is in force.
#include <algorithm>

#include <gtest/gtest.h>

#include "factura/procedures/apross/apross_folder.h"
#include "factura/procedures/apross/apross_prices.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::apross;
using namespace testing_support;
using rt::Decimal;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

Decimal dec(const char* s) { return *Decimal::parse(s); }

// A = 600 a first acute session, H = 400 a session, P = 3000 the module.
RebillLine lineOf(int patientType, const char* module, int moduleType, int lastType, long sessions) {
    return {patientType, module, moduleType, lastType, sessions, dec("5000"), {dec("600"), dec("400"), dec("3000")}, 270104};
}

TEST(RebillingPrices, EachKindOfLinePricedAgain) {
    struct Case {
        const char* what;
        LinePrice price;
        std::optional<Decimal> amount;
        const char* practice;
        bool acute;
    } cases[] = {
        {"by session, capped at 13: 13 x 400", rebillBySession(lineOf(1, "Z", 1, 1, 20)), dec("5200"), "270102", false},
        {"by session, voluntary: 2 x 400 = 800 + 10.5 %", rebillBySession(lineOf(1, "Z", 1, 2, 2)), dec("884"), "270102",
         false},
        {"by session, module type 0: no amount", rebillBySession(lineOf(1, "Z", 1, 0, 2)), std::nullopt, "270102", false},
        {"acute by session, 8: 5 x 600 + 3 x 400", rebillBySession(lineOf(3, "K", 1, 1, 8)), dec("4200"), "270101", true},
        {"acute by session, 20 capped: 5 x 600 + 8 x 400", rebillBySession(lineOf(3, "K", 1, 1, 20)), dec("6200"),
         "270101", true},
        {"module 02 counts as 2: its own practice and price", rebillByModule(lineOf(1, "02", 1, 1, 12)), dec("3000"),
         "270104", false},
        {"module 7: its price by the patient's module type", rebillByModule(lineOf(1, "7", 2, 0, 12)), dec("3000"),
         "270104", false},
        {"module 7 of module type 0: the capita", rebillByModule(lineOf(1, "7", 0, 1, 12)), dec("5000"), "270104",
         false},
        {"no numbered module: 270103 at the capita + 10.5 %", rebillByModule(lineOf(1, "Z", 1, 2, 12)), dec("5525"),
         "270103", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.price.amount, c.amount) << c.what;
        EXPECT_EQ(c.price.practice, c.practice) << c.what;
        EXPECT_EQ(c.price.acute, c.acute) << c.what;
    }
}

TEST(RebillingPrices, ADischargedPatientsLineAndTheDistance) {
    // Acute, 20 sessions not capped: 5 x 600 + 10 x 400 = 7000 on 270102, by session.
    DischargedPrice p = rebillDischarged(lineOf(3, "Z", 1, 1, 20), 2, std::nullopt);
    EXPECT_EQ(p.price.amount, dec("7000"));
    EXPECT_EQ(p.price.practice, "270102");
    EXPECT_EQ(p.form, Form::Session);
    EXPECT_EQ(rebillDischarged(lineOf(3, "Z", 1, 1, 3), 2, std::nullopt).price.amount, dec("1800"));
    // Asked, SESIÓN: 12 x 400 = 4800 on 270102; MODULO: the capita on 270103.
    p = rebillDischarged(lineOf(1, "Z", 1, 1, 12), 2, Form::Session);
    EXPECT_EQ(p.price.amount, dec("4800"));
    EXPECT_EQ(p.price.practice, "270102");
    EXPECT_EQ(rebillDischarged(lineOf(1, "Z", 1, 1, 12), 2, Form::Module).price.practice, "270103");
    // DPCA on a module without its own price: no amount (the run refuses it).
    EXPECT_EQ(rebillDischarged(lineOf(1, "Z", 1, 1, 1), 1, std::nullopt).price.amount, std::nullopt);

    EXPECT_EQ(rebillDistance("B", 12, dec("150")), dec("1800"));
    EXPECT_EQ(rebillDistance("4 ", 12, dec("1500")), dec("1500"));
    EXPECT_EQ(rebillDistance("13", 12, dec("1500")), dec("1500"));
    for (const char* none : {"01", "1", "2", "3", "02", "K", "M", ""}) EXPECT_EQ(rebillDistance(none, 12, dec("150")), Decimal()) << none;
}

class AprossRebilling : public AprossFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 5, 1);
        aprossCoverage(52);
        price(52, "4", "3000", 270104, "1500");
        price(52, "K", "700", 270130);
        patient(52, 101, "ALVAREZ, ANA", [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "4"); });
        patient(52, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record& m) {
            m.set(PAC3.MODULO, "K");
            p.set(PAC.TIPOPACIENTE, 3);
            p.set(PAC.SESIONES, 7);
        });
        // The original: 3000 + 1500 and the acute 5 x 600 + 2 x 400 = 3800.
        station.messages().answer(rt::ButtonAbort);
        ASSERT_TRUE(run("FACTAPROSSMYT", 52, period));
        numberInvoices();
        tick(52, 101, period);
        tick(52, 102, period);
        vars.mismasSesionesOriginal = 1;
    }

    // Today's prices: the module 3300 and its transport 1600; a session 450.
    void newPrices() {
        auto& m = file(rec::Modulos());
        m.rec().clear();
        m.rec().set(rec::Modulos().COBERTURA, 52);
        m.rec().set(rec::Modulos().MODULO, "4");
        m.rec().set(rec::Modulos().TIPO, 1);
        ASSERT_EQ(m.get(rec::Modulos().KeyCobModTipo), 0);
        m.rec().set(rec::Modulos().IMPORTE, dec("3300"));
        m.rec().set(rec::Modulos().VALORKM, dec("1600"));
        ASSERT_EQ(m.put(), 0);
        auto& c = file(rec::Mutuales());
        c.rec().clear();
        c.rec().set(rec::Mutuales().CODIGO, 52);
        ASSERT_EQ(c.get(rec::Mutuales().KeyCodigoMutual), 0);
        c.rec().set(rec::Mutuales().VALORSESIONH, 450.0);
        ASSERT_EQ(c.put(), 0);
        // The prescription changed since: the original's 12 sessions are billed again.
        prescribe(52, 101, 10);
    }
};

TEST_F(AprossRebilling, TheOriginalsLinesAreBilledAgainAtTodaysPrices) {
    newPrices();
    station.messages().answer(rt::ButtonAbort);  // ALVAREZ: MODULO
    // The complement of 52 with the original's sessions goes to the re-billing twin.
    ASSERT_TRUE(run("EJECUTACOMPAPROSSMYT", 52, period, 2));
    // 3300 + 1600 + (5 x 600 + 2 x 450 = 3900) = 8800; the findings of the original stay.
    ASSERT_EQ(headers().size(), 2u);
    EXPECT_EQ(headers()[1].total, "8800.00");
    expectAprossText("procedures/apross/expected/rebilling_myt.txt");
}

TEST_F(AprossRebilling, AnAnnulledOriginalIsNotBilledAgain) {
    dropLines(121);  // annulled as the window annuls: without its lines
    auto& h = file(rec::FactCab());
    h.rec().clear();
    h.rec().set(rec::FactCab().CODIGO, 121);
    ASSERT_EQ(h.get(rec::FactCab().KeyCodigoRelation), 0);
    h.rec().set(rec::FactCab().ESTADO, 2);
    ASSERT_EQ(h.put(), 0);
    for (const char* run : {"COMPAPROSSMYTREFACTURACION", "COMPAPROSSMODULOSREFACTURACION",
                            "COMPAPROSSTRASLADOSREFACTURACION"}) {
        ASSERT_TRUE(this->run(run, 52, period, 2)) << run;
        EXPECT_EQ(texts()[texts().size() - 2], "SIN AFILIADOS PARA FACTURAR") << run;
    }
    EXPECT_EQ(headers().size(), 1u);
}

TEST_F(AprossRebilling, ModulesOnlyAsksBeforeCarryingTheAcuteLineOver) {
    station.messages().answer(rt::ButtonAbort);  // ALVAREZ: MODULO
    station.messages().answer(rt::ButtonNo);     // BENITEZ: no acute line
    ASSERT_TRUE(run("COMPAPROSSMODULOSREFACTURACION", 52, period, 2));
    EXPECT_EQ(station.messages().shown()[station.messages().shown().size() - 2].text,
              "Durante la Presentación Original se facturó diálisis agudas..|PACIENTE: BENITEZ, BRUNO||Desea incluirlas en "
              "este complemento?");
    // ALVAREZ's module line alone: 3000; one patient.
    EXPECT_EQ(headers()[1].total, "3000.00");
    EXPECT_EQ(headers()[1].text, "Periodo 05/2024 - 1 Afiliado");
}

TEST_F(AprossRebilling, AForcedWriteFailureLeavesTheFolder) {
    for (const char* f : {"FacCue", "FactCab"}) {
        SCOPED_TRACE(f);
        const auto before = snapshot();
        station.storage().failWrite(f, 1, 90);
        EXPECT_FALSE(run("COMPAPROSSTRASLADOSREFACTURACION", 52, period, 2));
        station.storage().clearFaults();
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
