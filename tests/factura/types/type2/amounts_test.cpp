// The type-2 amounts that decide by coverage. Every expected figure is worked out by hand
// in the comment beside it.
#include <gtest/gtest.h>

#include "factura/types/type2/amounts.h"

namespace {

using namespace factura::type2;
using rt::Decimal;

// The parse result is dereferenced without a check, so the text must be a valid decimal.
Decimal money(const char* text) { return *Decimal::parse(text); }

// This builds the shared price list that every case is worked from. Under 5360, rangeFrom 8 and
// rangeTo 13 bound the session counts billed as the whole 50000 capita. The fields vat 21,
// paediatric 20 and hiv 10 are percentages.
Prices prices() {
    Prices m;
    m.capita = 50000;
    m.sessionH = 4000;
    m.alternative = 3500;
    m.ci = 2800;
    m.avt = 1000;
    m.acute = 2000;
    m.paediatric = 20;
    m.hiv = 10;
    m.vat = 21;
    m.rangeFrom = 8;
    m.rangeTo = 13;
    return m;
}

// Every other Patient field keeps its default, so each case sets only the flags it tests.
Patient patient(int coverage, long sessions) {
    Patient p;
    p.coverage = coverage;
    p.sessions = sessions;
    return p;
}

TEST(Type2Amounts, HaemodialysisSessionLines) {
    struct Case {
        const char* name;
        Patient p;
        bool capped;
        Decimal amount;
        const char* code;
        const char* text;
    };
    Patient paed = patient(7324, 12);
    paed.paediatric = true;
    Patient hbsag = patient(5320, 12);
    hbsag.hbsagPositive = true;
    hbsag.subIndex = 1;
    Patient vat = patient(5302, 10);
    vat.vat = true;
    vat.subIndex = 2;
    vat.onlyKm = true;
    // Inside 5360's range of 8 to 13 sessions the capita 50000 is billed. Below the range it is
    // sessions x 4000. Above it the capita is billed plus 4000 for each session past 13, so 15
    // sessions give 50000 + 2 x 4000 = 58000.
    const Case cases[] = {
        {"5360 below the module range: 7 x 4000", patient(5360, 7), false, 28000, "Sesión", ""},
        {"5360 in the range: the module", patient(5360, 13), false, 50000, "Sesión", ""},
        {"5360 above the range: 50000 + 2 x 4000", patient(5360, 15), false, 58000, "Sesión", ""},
        {"capped at 13 sessions: 13 x 4000", patient(5302, 14), true, 52000, "Sesión", ""},
        {"paediatric session value 4000 + 20 per cent, x 12", paed, false, 57600, "Sesión", "PED"},
        {"5320 HBsAg-positive at the alternative value: 12 x 3500", hbsag, false, 42000, "270103", "Ad.HbsAg+"},
        {"with VAT: 10 x 4000 + 21 per cent", vat, false, 48400, "270102+IVA", ""},
        {"7329 always bills 270102", [] { Patient p = patient(7329, 1); p.subIndex = 3; return p; }(), false, 4000,
         "270102", ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh price list with the cap fixed at 13. The cap is switched on only
        // by the case's capped flag, so 14 capped sessions bill 13 x 4000 = 52000.
        Prices m = prices();
        m.capped = c.capped;
        m.cap = 13;
        const SessionLine l = haemodialysis(c.p, m);
        EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
        EXPECT_EQ(l.code, c.code) << c.name;
        EXPECT_EQ(l.text, c.text) << c.name;
    }
    Patient hiv = patient(7307, 12);
    hiv.hivPositive = true;
    hiv.vat = true;
    // 10 per cent of 4000, then 21 per cent VAT on it
    EXPECT_EQ(haemodialysis(hiv, prices()).chronicHivPerSession, 484);
    // Kind 3 moves the surcharge onto the acute value: 10 per cent of 2000 is 200, and 200 x 1.21
    // = 242.
    hiv.kind = 3;
    const SessionLine acute = haemodialysis(hiv, prices());
    EXPECT_EQ(acute.acuteHivPerSession, 242) << "10 per cent of 2000 with VAT";
    EXPECT_EQ(acute.amount, 0) << "the acute HIV patient's session value is not set";
}

TEST(Type2Amounts, HaemodiafiltrationByCoverage) {
    struct Case {
        const char* name;
        Patient p;
        Decimal amount;
        const char* code;
        const char* text;
    };
    // The lambda copies the patient and sets both flags, leaving coverage and sessions as built.
    auto with = [](Patient p, bool vat, bool paed) {
        p.vat = vat;
        p.paediatric = paed;
        return p;
    };
    // The base per session depends on the coverage. It is avt 1000 for list A, 7329 and the
    // paediatric 7314; ci 2800 for 7307; and the alternative 3500 for 5324 and 5302.
    const Case cases[] = {
        // 10 x 1000 with 20 per cent and then 21 per cent: 12000 x 1.21
        {"list A, paediatric, VAT", with(patient(7315, 10), true, true), 14520, "HDF+IVA", "HDF-PED+Iva"},
        {"list A, VAT: 10 x 1000 x 1.21", with(patient(7315, 10), true, false), 12100, "HDF+IVA", ""},
        {"7329's code", with(patient(7329, 10), false, false), 10000, "270179", ""},
        {"7307, VAT: 10 x 2800 x 1.21", with(patient(7307, 10), true, false), 33880, "HDF+IVA", ""},
        {"5324 at the alternative value", with(patient(5324, 10), false, true), 35000, "HDF", ""},
        // a paediatric coverage outside list A: 10 x 1000 + 20 per cent
        {"other paediatric coverage", with(patient(7314, 10), false, true), 12000, "HDF", "HDF-PED"},
        {"other coverage", with(patient(5302, 10), false, false), 35000, "HDF", ""},
    };
    for (const Case& c : cases) {
        const SessionLine l = haemodiafiltration(c.p, prices());
        EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
        EXPECT_EQ(l.code, c.code) << c.name;
        EXPECT_EQ(l.text, c.text) << c.name;
    }
}

TEST(Type2Amounts, AcuteSessionsAndItems) {
    Patient p = patient(5302, 3);
    // Acute sessions use the acute value 2000. The paediatric 20 per cent is added to that value
    // before multiplying by the sessions, and VAT is applied last.
    EXPECT_EQ(acuteAmount(p, prices()), 6000);  // 3 x 2000
    p.paediatric = true;
    EXPECT_EQ(acuteAmount(p, prices()), 7200);  // (2000 + 400) x 3
    p.vat = true;
    EXPECT_EQ(acuteAmount(p, prices()), 8712);  // 7200 x 1.21

    // A DPCA treatment of 1000 for a paediatric patient of 7308 with VAT: 1200 x 1.21;
    // a placement of 500 likewise: 600 x 1.21.
    EXPECT_EQ(item(1000, true, true, prices()), 1452);
    EXPECT_EQ(item(500, true, true, prices()), 726);
    // Without the paediatric or VAT flags the item passes through unchanged.
    EXPECT_EQ(item(500, false, false, prices()), 500);
    // The two paediatric lists differ: 7350 counts as paediatric only for haemodiafiltration.
    EXPECT_TRUE(paediatricCoverage(7340));
    EXPECT_FALSE(paediatricCoverage(7350));
    EXPECT_TRUE(paediatricHdCoverage(7350));
}

TEST(Type2Amounts, DistanceBeyondTheFreeKilometresIsNeverNegative) {
    EXPECT_EQ(beyond(25, 5), 20);
    EXPECT_EQ(beyond(3, 5), 0);
    // beyond keeps the decimal places: 5.50 - 5 = 0.50.
    EXPECT_EQ(beyond(money("5.50"), 5), money("0.50"));
    // 7323: (25 - 5) x 2 x 12 sessions x 10 = 4800, with the fixed 10.5 per cent 5304
    EXPECT_EQ(plusPercent(beyond(25, 5) * Decimal(2 * 12 * 10), money("10.5")), 5304);
}

}  // namespace
