// The type-7 module line's amount, sessions and code. Prices are round figures; every
// expected amount is worked out by hand in the comment beside it. May 2024 has 31 days,
// February 2024 29.
#include <gtest/gtest.h>

#include "factura/types/type7/module_amounts.h"
#include "factura/types/type7/order_checks.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type7;
using rt::Decimal;

// The billed period is 1 May 2024, a 31-day month, so every prorated amount below divides by 31.
const long kMay2024 = rt::date(2024, 5, 1);

// Turns a written amount such as 21290.32 into a Decimal so it compares exactly. The parse result
// is dereferenced directly, so only well-formed literals are passed.
Decimal money(const char* text) { return *Decimal::parse(text); }

// Every price differs from every other, so an expected amount points at the one field that
// produced it. 36000 is the hiv price and 33000 the placement price, the two figures the
// vulnerable cases bill.
Prices prices() {
    Prices p;
    p.capita = 30000;
    p.dpca = 27000;
    p.placement = 33000;
    p.hiv = 36000;
    p.sessionTransport = 39000;
    p.alternative = 42000;
    p.sessionH = 2500;
    p.ci = 2000;
    p.avt = 1500;
    p.acuteSpecial = 1800;
    p.acute = 1600;
    p.upTo100 = 2200;
    // Read as a percentage: the PNC case expects 30000 plus 10 per cent, 33000.
    p.additional = 10;
    return p;
}

// One ambulatory order: the summary under which the module amount itself is billed.
OrderSummary ambulatory() {
    OrderSummary s;
    s.orders = 1;
    s.ambulatory = true;
    return s;
}

// Coverage 27, the May period and an entry in January 2023, before the month, so no entry share
// applies unless a case moves the date. Declared starts equal to the sessions.
ModuleInput input(long kind, long sessions) {
    ModuleInput in;
    in.coverage = 27;
    in.kind = kind;
    in.period = kMay2024;
    in.entryDate = rt::date(2023, 1, 5);
    in.sessions = sessions;
    in.declared = sessions;
    return in;
}

struct Case {
    const char* name;
    ModuleInput in;
    OrderSummary s;
    std::optional<Answer> answer;  // the whole-module question, when it is to be asked
    Decimal amount;
    long sessions;
    const char* code;
};

// Runs one case through a rule that may ask the whole-module question. The callback counts each
// call and returns the scripted answer, or Yes when none is set. The last check requires exactly
// one question when an answer is given and none otherwise, so a case with std::nullopt also
// asserts that the rule never asks.
void check(const Case& c, ModuleLine (*rule)(const ModuleInput&, const OrderSummary&, const Prices&,
                                             const AskWholeModule&)) {
    int asked = 0;
    const ModuleLine l = rule(c.in, c.s, prices(), [&] {
        ++asked;
        return c.answer.value_or(Answer::Yes);
    });
    // The amount is printed with toString so a mismatch shows the decimal text beside the case
    // name.
    EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
    EXPECT_EQ(l.sessions, c.sessions) << c.name;
    EXPECT_EQ(l.code, c.code) << c.name;
    EXPECT_EQ(asked, c.answer ? 1 : 0) << c.name;
}

TEST(ModuleAmounts, ActivePatientsLineByKind) {
    // Moves the entry into the billed month, which makes the rule share the module by the days
    // left from that day.
    auto entered = [](long kind, long sessions, int day) {
        ModuleInput in = input(kind, sessions);
        in.entryDate = rt::date(2024, 5, day);
        return in;
    };
    // An interrupted treatment with 12 sessions whose last dialysis falls on the given May day.
    // The vulnerable flag switches the price to the vulnerable one.
    auto interrupted = [](long kind, int day, bool vulnerable) {
        ModuleInput in = input(kind, 12);
        in.interrupted = true;
        in.lastDialysis = rt::date(2024, 5, day);
        in.vulnerable = vulnerable;
        return in;
    };
    // A module order plus 3 chronic-inpatient dates, each billed at the avt price of 1500.
    OrderSummary chronic3 = ambulatory();
    chronic3.chronic = true;
    chronic3.chronicDates = 3;
    OrderSummary acuteOnly;  // no ambulatory order, 4 acute ambulatory dates
    acuteOnly.acuteAmbulatory = true;
    acuteOnly.acuteAmbulatoryDates = 4;
    OrderSummary chronic2 = chronic3;
    chronic2.chronicDates = 2;
    // Kind 0 under coverage 2728 with the centre's additional bills the capita with 10 per cent on
    // top and no code. Kind 0 under coverage 27, the last case, bills 0.
    ModuleInput pnc = input(0, 12);
    pnc.coverage = 2728;
    pnc.centreAdditional = true;
    // Worked sessions: PA starts from 4 sessions and adds its 4 acute dates, 4 + 4 = 8, billing 4
    // x 1600 = 6400. PIAC adds 2 chronic dates to 8 sessions, giving 10. The entry share rounds to
    // cents: 30000 x 22 / 31 = 21290.3226 is kept as 21290.32.
    const Case cases[] = {
        // entered on the 10th: the 22 days from the 10th to the 31st of 31, 30000 x 22 / 31
        {"entry on the 10th, NO", entered(PC, 8, 10), ambulatory(), Answer::No, money("21290.32"), 8, "PC"},
        {"entry on the 10th, SI", entered(PC, 8, 10), ambulatory(), Answer::Yes, 30000, 8, "PC"},
        {"entry with 13 sessions asks nothing", entered(PC, 13, 10), ambulatory(), std::nullopt, 30000, 13, "PC"},
        // the 1st of the month is the whole month, never 29/30 of it
        {"entry on the 1st, NO", entered(PC, 8, 1), ambulatory(), Answer::No, 30000, 8, "PC"},
        // the 31st is one day of 31, never a negative share: 30000 / 31
        {"entry on the 31st, NO", entered(PC, 8, 31), ambulatory(), Answer::No, money("967.74"), 8, "PC"},
        {"kinds 8 and 9 ask nothing", entered(PC_DPCA, 8, 10), ambulatory(), std::nullopt, 27000, 8, "PC"},
        // last dialysis on the 15th: 30000 x 15 / 31
        {"interruption on the 15th", interrupted(PC, 15, false), ambulatory(), std::nullopt, money("14516.13"), 12,
         "PC"},
        {"interruption on the 31st bills the month", interrupted(PC, 31, false), ambulatory(), std::nullopt, 30000,
         12, "PC"},
        {"vulnerable PC keeps the whole vulnerable amount", interrupted(PC, 15, true), ambulatory(), std::nullopt,
         36000, 12, "PC"},
        // the vulnerable DPCA amount 33000 x 15 / 31
        {"vulnerable kind 8 is prorated", interrupted(PC_DPCA, 15, true), ambulatory(), std::nullopt,
         money("15967.74"), 12, "PC"},
        // 30000 + 3 chronic-inpatient dates x 1500; sessions 10 declared + 3
        {"module and chronic-inpatient dates", input(PC, 10), chronic3, std::nullopt, 34500, 13, "PC"},
        // no ambulatory order: only the 4 acute dates x 1600
        {"PV without ambulatory order", input(PV, 10), acuteOnly, std::nullopt, 6400, 4, "PV"},
        // 13 sessions' worth at 2000; the line keeps 15
        {"PT beyond 13 sessions", input(PT, 15), ambulatory(), std::nullopt, 26000, 15, "PT"},
        // no critical-area date: no code, only 2 chronic dates x 1500 on the 8 sessions
        {"PIAC without its dates", input(PIAC, 8), chronic2, std::nullopt, 3000, 10, ""},
        {"PA bills its dates", input(PA, 4), acuteOnly, std::nullopt, 6400, 8, "PA"},
        // 30000 + 10 per cent
        {"PNC with the centre's additional", pnc, OrderSummary{}, std::nullopt, 33000, 12, ""},
        {"no known kind", input(0, 12), ambulatory(), std::nullopt, 0, 12, ""},
    };
    // activeModule takes the question callback, so the shared check also verifies how often it
    // asks.
    for (const Case& c : cases) check(c, activeModule);
}

// The last month bills the module up to and including the last dialysis day, so the share is day /
// days in the month; 15 May gives 30000 x 15 / 31 = 14516.129, kept as 14516.13.
TEST(ModuleAmounts, DischargedPatientsLastMonthIsSharedToTheLastDialysis) {
    // yearOf and monthOf keep the last dialysis inside the given period's month, so the same
    // helper serves May and February.
    auto last = [](long kind, long period, int day) {
        ModuleInput in = input(kind, 12);
        in.period = period;
        in.lastDialysis = rt::date(rt::yearOf(period), rt::monthOf(period), day);
        return in;
    };
    // 2024 is a leap year, so February has 29 days. The 29th is the whole month, and the 28th
    // divides by 29: 28965.517 is kept as 28965.52.
    const long feb = rt::date(2024, 2, 1);
    const Case cases[] = {
        {"31 May is the whole month", last(PC, kMay2024, 31), ambulatory(), std::nullopt, 30000, 12, "PC"},
        // 30000 x 30 / 31
        {"30 May is 30 days of 31", last(PC, kMay2024, 30), ambulatory(), std::nullopt, money("29032.26"), 12, "PC"},
        {"15 May", last(PC, kMay2024, 15), ambulatory(), std::nullopt, money("14516.13"), 12, "PC"},
        // 30000 x 28 / 29
        {"28 February of a leap year", last(PC, feb, 28), ambulatory(), std::nullopt, money("28965.52"), 12, "PC"},
        {"29 February of a leap year", last(PC, feb, 29), ambulatory(), std::nullopt, 30000, 12, "PC"},
        {"PV without an order of another kind bills 0", last(PV, kMay2024, 31), ambulatory(), std::nullopt, 0, 0,
         "PV"},
        // 12 sessions x 2000, not shared by days
        {"PT by its sessions", last(PT, kMay2024, 15), ambulatory(), std::nullopt, 24000, 12, "PT"},
    };
    for (const Case& c : cases) check(c, dischargedLastMonth);
}

// Months before the discharge month bill as a whole month; dischargedWholeMonth takes no question
// callback.
TEST(ModuleAmounts, DischargedPatientsEarlierMonthIsWhole) {
    OrderSummary chronic3 = ambulatory();
    chronic3.chronic = true;
    chronic3.chronicDates = 3;
    OrderSummary acute4;
    acute4.acuteAmbulatory = true;
    acute4.acuteAmbulatoryDates = 4;
    // The same PNC input that bills 33000 as an active patient; here the expected 30000 has no
    // additional.
    ModuleInput pnc = input(0, 12);
    pnc.coverage = 2728;
    pnc.centreAdditional = true;
    // Worked: PA drops its 9 sessions and counts the 4 acute dates, ending at 4 sessions and 6400.
    const Case cases[] = {
        // 39000 / 13 x 10 declared sessions
        {"PCH by the declared sessions", input(PCH, 10), ambulatory(), std::nullopt, 30000, 10, "PCH"},
        // 36000 / 13 x 13, then the 3 chronic dates x 1500 once; sessions 13 + 3
        {"PLC with chronic-inpatient dates counts them once", input(PLC, 13), chronic3, std::nullopt, 40500, 16,
         "PLC"},
        {"PNC never carries the additional", pnc, OrderSummary{}, std::nullopt, 30000, 12, ""},
        // sessions cleared, then 4 acute dates x 1600
        {"PA", input(PA, 9), acute4, std::nullopt, 6400, 4, "PA"},
        {"PIAC's whole month has no code", input(PIAC, 9), ambulatory(), std::nullopt, 0, 9, ""},
    };
    // The shared check does not fit here, since its rule signature carries a question callback.
    // Only amount, sessions and code are compared.
    for (const Case& c : cases) {
        const ModuleLine l = dischargedWholeMonth(c.in, c.s, prices());
        EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
        EXPECT_EQ(l.sessions, c.sessions) << c.name;
        EXPECT_EQ(l.code, c.code) << c.name;
    }
}

// complementModule takes two callbacks. The whole-module question is answered No in every case;
// the acute question is answered Yes and counted per case.
TEST(ModuleAmounts, TheComplementsOwnTable) {
    OrderSummary chronic3 = ambulatory();
    chronic3.chronic = true;
    chronic3.chronicDates = 3;
    OrderSummary chronicOnly;
    chronicOnly.chronic = true;
    chronicOnly.chronicDates = 5;
    // Here the acute dates sit on the input, not on the summary, which stays empty. 6 dates
    // against 8 sessions is the case expected to ask.
    ModuleInput acute = input(PA, 8);
    acute.acuteAmbulatoryDates = 6;
    // Kind 9 entering on 10 May, answered No, shares the 33000 placement price over the 22 days
    // left.
    ModuleInput dpa = input(PV_DPA, 8);
    dpa.entryDate = rt::date(2024, 5, 10);
    struct C {
        const char* name;
        ModuleInput in;
        OrderSummary s;
        Decimal amount;
        long sessions;
        int acuteAsked;
    };
    // Worked: a chronic-inpatient order alone bills 5 x 1500 = 7500 and sets sessions to its 5
    // dates, dropping the 10.
    const C cases[] = {
        // 10 sessions x 2500 + 3 dates x 1500: the module amount is replaced
        {"PC with chronic-inpatient dates", input(PC, 10), chronic3, 29500, 10, 0},
        {"PC with only a chronic-inpatient order", input(PC, 10), chronicOnly, 7500, 5, 0},
        // the question, then 6 dates x 1600; the line keeps its 8 sessions
        {"PA with fewer dates than sessions", acute, OrderSummary{}, 9600, 8, 1},
        // asked here too: 33000 x 22 / 31
        {"kind 9 answered NO on the 10th", dpa, ambulatory(), money("23419.35"), 8, 0},
        {"PIAC has no rule: nothing billed", input(PIAC, 8), ambulatory(), 0, 8, 0},
    };
    for (const C& c : cases) {
        // The counter restarts for each case, so each count belongs to one call; only the PA case
        // expects it to reach 1.
        int acuteAsked = 0;
        const ModuleLine l = complementModule(
            c.in, c.s, prices(), [] { return Answer::No; },
            [&](long) {
                ++acuteAsked;
                return Answer::Yes;
            });
        EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
        EXPECT_EQ(l.sessions, c.sessions) << c.name;
        EXPECT_EQ(acuteAsked, c.acuteAsked) << c.name;
    }
}

// complementDischarged shares the module by the last dialysis day only when lastMonth is true.
// With false, the same PC input bills the whole 30000.
TEST(ModuleAmounts, TheComplementsDischargedPatient) {
    auto last = [](long kind, int day) {
        ModuleInput in = input(kind, 12);
        in.lastDialysis = rt::date(2024, 5, day);
        return in;
    };
    // Chronic dates without any ambulatory order leave orders at 0, the case in which kind 9 bills
    // no DPA module.
    OrderSummary chronic2;
    chronic2.chronic = true;
    chronic2.chronicDates = 2;
    // 3 acute-inpatient and 5 acute ambulatory dates. The expected 5400 is 3 x 1800, so only the
    // acute-inpatient dates bill.
    ModuleInput pai = last(PAI, 20);
    pai.acuteInpatientDates = 3;
    pai.acuteAmbulatoryDates = 5;
    struct C {
        const char* name;
        ModuleInput in;
        OrderSummary s;
        bool lastMonth;
        Decimal amount;
    };
    const C cases[] = {
        // 30000 x 15 / 31
        {"PC in the last month", last(PC, 15), ambulatory(), true, money("14516.13")},
        {"PC of an earlier month", last(PC, 15), ambulatory(), false, 30000},
        // 36000 x 15 / 31 + 2 chronic dates x 1500
        {"PV with chronic-inpatient dates", last(PV, 15), chronic2, true, money("20419.35")},
        // without an order of another kind the DPA module is 0; the dates still bill
        {"kind 9 without another order", last(PV_DPA, 15), chronic2, true, 3000},
        // the acute-inpatient order's 3 dates x 1800
        {"PAI bills its own dates", pai, OrderSummary{}, true, 5400},
    };
    // Both questions are answered Yes, and every case expects the 12 sessions unchanged, whatever
    // it bills.
    for (const C& c : cases) {
        const ModuleLine l = complementDischarged(
            c.in, c.s, prices(), c.lastMonth, [] { return Answer::Yes; }, [](long) { return Answer::Yes; });
        EXPECT_EQ(l.amount, c.amount) << c.name << ": " << l.amount.toString();
        EXPECT_EQ(l.sessions, 12) << c.name;
    }
}

}  // namespace
