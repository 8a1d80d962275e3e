// The price and admission decisions of the APROSS runs, every case worked out by hand.
#include <gtest/gtest.h>

#include "factura/procedures/apross/apross_prices.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::apross;
using rt::date;
using rt::Decimal;

// Parses a literal by dereferencing the parse result, so every text passed here must be a valid
// number.
Decimal dec(const char* t) { return *Decimal::parse(t); }
// Lets the case tables write nullptr for an expected nullopt; any other text goes through dec, so
// comparing with opt(expected) checks both presence and value.
std::optional<Decimal> opt(const char* t) {
    if (!t) return std::nullopt;
    return dec(t);
}

// A = 2000 for each of the first five acute sessions, H = 1000 a session, P = 1500 the module.
const AcutePrices kAcute{dec("2000"), dec("1000"), dec("1500")};

// Module type 2 gets the amount times 1.105, so 1000 becomes 1105. Type 1 gets it unchanged, and
// the other types tested, 0 and 3, get no value.
TEST(AprossPrices, VoluntarySurchargeAddsTenAndAHalfPercentOnlyForVoluntaryModules) {
    EXPECT_EQ(withVoluntary(dec("1000"), 2), dec("1105"));  // 1000 x 10.5 / 100 + 1000
    EXPECT_EQ(withVoluntary(dec("1000"), 1), dec("1000"));
    EXPECT_EQ(withVoluntary(dec("1000"), 0), std::nullopt);  // the line keeps what it had
    EXPECT_EQ(withVoluntary(dec("1000"), 3), std::nullopt);
}

// Only unsigned digits count. Leading zeros and trailing blanks are accepted ("01" and "4 " read 1
// and 4), empty or all-blank text reads 0, and a letter or a sign gives nullopt.
TEST(AprossPrices, ModuleCodesReadAsNumbers) {
    struct Case {
        const char* text;
        std::optional<long> n;
    } cases[] = {{"1", 1}, {"01", 1}, {"13", 13}, {"4 ", 4}, {"", 0}, {"  ", 0}, {"K", std::nullopt},
                 {"1A", std::nullopt}, {"-3", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(codeNumber(c.text), c.n) << c.text;
}

// For up to five sessions, BySession and both discharged variants use P (4 x 1500 = 6000) while
// ByModule uses A (4 x 2000 = 8000). Past five, each variant bills 5 x A first and the rest at H,
// except Discharged, which bills the rest at P. BySession and ByModule stop at 15 sessions: 16 and
// 20 both give 20000, while Discharged at 15 gives 25000. ByModule also applies withVoluntary, so
// type 2 adds 10.5 % and type 0 gives nullopt.
TEST(AprossPrices, AcuteScaleByVariant) {
    struct Case {
        AcuteVariant variant;
        long sessions;
        int moduleType;
        const char* expected;  // nullptr: the amount stays as it was
    } cases[] = {
        // By session: up to 5 sessions at the module price, then 5 x A and the rest at H.
        {AcuteVariant::BySession, 3, 1, "4500"},    // 3 x 1500
        {AcuteVariant::BySession, 5, 1, "7500"},    // 5 x 1500
        {AcuteVariant::BySession, 7, 1, "12000"},   // 5 x 2000 + 2 x 1000
        {AcuteVariant::BySession, 14, 1, "19000"},  // 10000 + 9 x 1000
        {AcuteVariant::BySession, 15, 1, "20000"},  // 10000 + 10 x 1000
        {AcuteVariant::BySession, 20, 1, "20000"},  // never more than 15 sessions' worth
        // By module: the first sessions at A, everything with the voluntary surcharge.
        {AcuteVariant::ByModule, 4, 2, "8840"},   // 4 x 2000 = 8000, + 10.5 % = 8840
        {AcuteVariant::ByModule, 4, 1, "8000"},
        {AcuteVariant::ByModule, 4, 0, nullptr},  // neither compulsory nor voluntary
        {AcuteVariant::ByModule, 7, 2, "13260"},  // 12000 + 1260
        {AcuteVariant::ByModule, 16, 1, "20000"},
        // A patient who left: the later sessions at the module price.
        {AcuteVariant::Discharged, 4, 1, "6000"},   // 4 x 1500
        {AcuteVariant::Discharged, 7, 1, "13000"},  // 10000 + 2 x 1500
        {AcuteVariant::Discharged, 13, 1, "22000"}, // 10000 + 8 x 1500
        {AcuteVariant::Discharged, 15, 1, "25000"}, // 10000 + 10 x 1500
        // The modules-only original: later sessions at H again.
        {AcuteVariant::DischargedModulesOnly, 4, 1, "6000"},
        {AcuteVariant::DischargedModulesOnly, 7, 1, "12000"},
    };
    // Comparing with opt(expected) makes a nullptr row require nullopt. The variant is cast to int
    // so the failure message shows its number.
    for (const auto& c : cases)
        EXPECT_EQ(acuteScale(c.variant, c.sessions, kAcute, c.moduleType), opt(c.expected))
            << static_cast<int>(c.variant) << " " << c.sessions << " type " << c.moduleType;
}

// With 1 March 2024 billed, a zero date sets only missing. Any date in March sets admissionMonth,
// and for the transport check a date after the 1st also sets late. A later month, even March 2025,
// sets late, and an earlier month, even March 2023, sets earlier.
TEST(AprossPrices, AuthorisationAgainstTheBilledMonth) {
    const long period = date(2024, 3, 1);
    struct Case {
        long authorised;
        // Each Authorisation is aggregate-initialised in the flag order missing, late,
        // admissionMonth, earlier, so the four bools of a row must keep that order.
        Authorisation module, transport;  // missing, late, admission month, earlier
    } cases[] = {
        {0, {true, false, false, false}, {true, false, false, false}},
        {date(2024, 3, 1), {false, false, true, false}, {false, false, true, false}},
        // After the 1st of the billed month: the module line only asks, the transport-only
        // line both warns and asks.
        {date(2024, 3, 15), {false, false, true, false}, {false, true, true, false}},
        {date(2024, 3, 31), {false, false, true, false}, {false, true, true, false}},
        {date(2024, 4, 1), {false, true, false, false}, {false, true, false, false}},
        {date(2025, 3, 10), {false, true, false, false}, {false, true, false, false}},  // same month, next year
        {date(2024, 2, 29), {false, false, false, true}, {false, false, false, true}},
        {date(2023, 3, 10), {false, false, false, true}, {false, false, false, true}},  // same month, last year
    };
    // Compares the four flags one by one. A failure is then identified by the authorised date
    // streamed after EXPECT_TRUE.
    const auto same = [](const Authorisation& a, const Authorisation& b) {
        return a.missing == b.missing && a.late == b.late && a.admissionMonth == b.admissionMonth &&
               a.earlier == b.earlier;
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(moduleAuthorisation(c.authorised, period), c.module)) << c.authorised;
        EXPECT_TRUE(same(transportAuthorisation(c.authorised, period), c.transport)) << c.authorised;
    }
}

// The name loses its trailing blanks, so "PEREZ JUAN   " gives the same head as "PEREZ JUAN". The
// run's ending from differences() follows. Only FactMyt words its two endings differently: two
// blanks after the question mark for the capita, a blank before it for the module.
TEST(AprossPrices, AdmissionQuestionEndsAsEachRunAsks) {
    const std::string head =
        "El periodo que desea facturar coincide con el periodo de alta del paciente: PEREZ JUAN||"
        "El primer mes de facturación NO se factura por sistema||";
    EXPECT_EQ(admissionQuestion("PEREZ JUAN   ", differences(Procedure::FactMyt).capitaQuestionEnd),
              head + "DESEA CONTINUAR?  ...");
    EXPECT_EQ(admissionQuestion("PEREZ JUAN", differences(Procedure::FactMyt).moduleQuestionEnd),
              head + "DESEA CONTINUAR ? ...");
    // The other three procedures share one ending for both the capita and the module question.
    for (Procedure r : {Procedure::FactModulos, Procedure::CompMyt, Procedure::CompModulos}) {
        EXPECT_EQ(admissionQuestion("PEREZ JUAN", differences(r).capitaQuestionEnd), head + "DESEA CONTINUAR? ...");
        EXPECT_EQ(admissionQuestion("PEREZ JUAN", differences(r).moduleQuestionEnd), head + "DESEA CONTINUAR? ...");
    }
}

// The prorating divides by 30 whatever the day, so the 31st gives 3000 / 30 x 31 = 3100, and a DPA
// module of 1000 left on the 7th gives 233.33 after rounding. Haemodialysis on the 15th bills
// sessions x module only up to 12 sessions (36000); 13 sessions bring back the capita. In each
// per-session row the result is sessions x 900, even without a Modulos row or when late.
TEST(AprossPrices, DischargedCapitaOfCoverage7305) {
    // Module 3000.00, capita 50000, session value 900.
    struct Case {
        const char* what;
        // monthVsPeriod 0 means the discharge falls in the billed month; with 1 the DPCA row gets
        // the whole module instead of a share.
        int dialysis, day, monthVsPeriod;
        long sessions;
        const char* module;  // nullptr: no Modulos row
        bool perSession, late;
        const char* expected;  // nullptr: the line keeps its amount
    } cases[] = {
        {"DPCA left on the 10th: 3000 / 30 x 10", 1, 10, 0, 12, "3000", false, false, "1000"},
        {"DPCA left on the 31st: a 30-day month", 1, 31, 0, 12, "3000", false, false, "3100"},
        {"DPA left on the 7th of 1000: 7000 / 30", 5, 7, 0, 12, "1000", false, false, "233.33"},
        {"DPCA left in a later month: the whole module", 1, 3, 1, 12, "3000", false, false, "3000"},
        {"haemodialysis left on the 16th: the capita", 2, 16, 0, 8, "3000", false, false, "50000"},
        {"haemodialysis left on the 15th, 12 sessions: 12 x 3000", 2, 15, 0, 12, "3000", false, false, "36000"},
        {"haemodialysis left on the 15th, 13 sessions: the capita", 2, 15, 0, 13, "3000", false, false, "50000"},
        {"haemodiafiltration: nothing", 6, 10, 0, 12, "3000", false, false, "0"},
        {"authorised in a later month: nothing", 1, 10, 0, 12, "3000", false, true, "0"},
        {"per session: 12 x 900", 1, 10, 0, 12, "3000", true, false, "10800"},
        {"per session without a Modulos row", 2, 10, 0, 12, nullptr, true, false, "10800"},
        {"per session and authorised late", 2, 10, 0, 12, "3000", true, true, "10800"},
        {"no Modulos row: unpriced", 1, 10, 0, 12, nullptr, false, false, nullptr},
    };
    for (const auto& c : cases) {
        DischargedCapita in{c.dialysis, c.day, c.monthVsPeriod, c.sessions, opt(c.module),
                            dec("50000"), dec("900"), c.perSession, c.late};
        EXPECT_EQ(dischargedCapita(in), opt(c.expected)) << c.what;
    }
}

// The capita has cents so that wholeAmount can be seen to drop them (50000.75 gives 50000). Among
// the runs shown, only CompMyt adds the voluntary 10.5 %: 50000.75 x 1.105 = 55250.82875, whole
// 55250. An authorisation after the billed month zeroes the line, and one inside the billed month
// prices it without a whole copy.
TEST(AprossPrices, ModuleLineOfCoverage7305) {
    const long period = date(2024, 3, 1);
    struct Case {
        const char* what;
        Procedure run;
        int dialysis, moduleType;
        const char* module;
        bool perSession;
        long authorised;
        const char* expected;
        std::optional<long> whole;
    } cases[] = {
        {"haemodialysis: the capita", Procedure::FactMyt, 2, 2, "3000", false, date(2024, 1, 5), "50000.75", 50000},
        {"voluntary capita in the complement", Procedure::CompMyt, 2, 2, "3000", false, date(2024, 1, 5), "55250.82875",
         55250},
        {"the modules-only complement adds nothing", Procedure::CompModulos, 2, 2, "3000", false, date(2024, 1, 5),
         "50000.75", 50000},
        {"DPCA: the module's price", Procedure::FactMyt, 1, 1, "3000", false, date(2024, 1, 5), "3000", 3000},
        {"authorised next month: nothing", Procedure::FactMyt, 1, 1, "3000", false, date(2024, 4, 1), "0", std::nullopt},
        {"first month: priced, no whole copy", Procedure::FactMyt, 1, 1, "3000", false, date(2024, 3, 9), "3000",
         std::nullopt},
        {"per session: 12 x 900", Procedure::FactMyt, 1, 1, "3000", true, date(2024, 1, 5), "10800", 3000},
        {"no Modulos row: the capita, no checks", Procedure::FactMyt, 1, 1, nullptr, false, date(2024, 4, 1),
         "50000.75", std::nullopt},
    };
    for (const auto& c : cases) {
        // Every line has 12 sessions, and its flags come from moduleAuthorisation against 1 March
        // 2024, so these cases rest on the rules checked above.
        CapitaLine in{c.dialysis, c.moduleType, 12, opt(c.module), dec("50000.75"), dec("900"), c.perSession,
                      moduleAuthorisation(c.authorised, period)};
        const auto out = capitaLine(c.run, in);
        EXPECT_EQ(out.amount, dec(c.expected)) << c.what;
        // wholeAmount is absent when the line is zeroed, is in its first month or lacks a Modulos
        // row. In the per-session case it holds the module price 3000 while the amount is 12 x
        // 900.
        EXPECT_EQ(out.wholeAmount, c.whole) << c.what;
    }
}

// bySession bills sessions x P for patient type 1 and the acute scale for type 3. Complements
// count at most 13 sessions (14 gives 13 x 1500; 20 gives 5 x 2000 + 8 x 1000), the original at
// most 15. byModule bills P for modules 07 and 12, with no surcharge even on type 2. Module 14 or
// module type 0 gets the capita, and module 14 of type 2 adds 10.5 %. Patient type 4 gets the
// capita with an empty practice.
TEST(AprossPrices, SessionAndModuleLinesOf52And54) {
    // Capita 50000, module price 1500 (the acute scale's P), module practice 270107.
    struct Case {
        const char* what;
        bool byModuleForm;
        Procedure run;
        int patientType;
        const char* module;
        int moduleType;
        long sessions;
        const char* amount;
        const char* practice;
        bool acute;
    } cases[] = {
        {"by session: 14 x 1500", false, Procedure::FactMyt, 1, "14", 1, 14, "21000", "270102", false},
        {"by session in a complement: 13 x 1500", false, Procedure::CompMyt, 1, "14", 1, 14, "19500", "270102", false},
        {"acute by session, 7: 5 x 2000 + 2 x 1000", false, Procedure::FactMyt, 3, "K", 1, 7, "12000", "270101", true},
        {"acute by session, 20: 5 x 2000 + 10 x 1000", false, Procedure::FactMyt, 3, "K", 1, 20, "20000", "270101", true},
        {"acute by session, complement of 20: 5 x 2000 + 8 x 1000", false, Procedure::CompMyt, 3, "K", 1, 20, "18000",
         "270101", true},
        {"module 07 compulsory: the module's price", true, Procedure::FactMyt, 1, "07", 1, 12, "1500", "270107", false},
        {"module 12 voluntary: the module's price, no surcharge", true, Procedure::FactMyt, 2, "12", 2, 12, "1500",
         "270107", false},
        {"module 13 of type 0: the capita", true, Procedure::FactMyt, 1, "13", 0, 12, "50000", "270107", false},
        {"module 14: the capita", true, Procedure::FactMyt, 1, "14", 1, 12, "50000", "270103", false},
        {"module 14 voluntary: capita + 10.5 %", true, Procedure::FactMyt, 2, "14", 2, 12, "55250", "270103", false},
        {"acute DPCA voluntary, 4: 4 x 2000 + 10.5 %", true, Procedure::FactMyt, 3, "K", 2, 4, "8840", "270101", true},
        {"acute DPCA of type 0: the capita", true, Procedure::FactMyt, 3, "K", 0, 4, "50000", "270101", true},
        {"acute inpatient: the capita, practice unchanged", true, Procedure::FactMyt, 4, "K", 1, 4, "50000", "", false},
    };
    for (const auto& c : cases) {
        // The last field is the practice handed in. In these cases it is kept for numbered modules
        // by module and for type 0, and replaced by 270101 on acute lines, 270103 for module 14
        // and 270102 by session.
        ModuleLine in{c.patientType, c.module, c.moduleType, c.sessions, dec("50000"), kAcute, 270107};
        const LinePrice out = c.byModuleForm ? byModule(c.run, in) : bySession(c.run, in);
        EXPECT_EQ(out.amount, dec(c.amount)) << c.what;
        EXPECT_EQ(out.practice, c.practice) << c.what;
        EXPECT_EQ(out.acute, c.acute) << c.what;
    }
}

// Module 2 or DPCA picks the module form even against a SESION reply. A patient in transit or
// acute gets the session form unasked. The session form in FactMyt counts the 10 sessions before
// leaving (acute: 20 cut to 13), while the modules-only runs count the line's 12. An unanswered
// question leaves amount and form empty.
TEST(AprossPrices, DischargedLinesOf52And54) {
    // Capita 50000, H 1000, module 1500 (practice 270102 for the numbered module), 12
    // sessions on the line, 10 sessions before leaving.
    const auto none = std::optional<Form>();
    struct Case {
        const char* what;
        Procedure run;
        int dialysis, patientType;
        const char* module;
        int moduleType;
        long sessions;
        std::optional<Form> answer;
        const char* amount;  // nullptr: unchanged
        const char* practice;
        std::optional<Form> form;
    } cases[] = {
        {"DPCA module 2: no question, the module", Procedure::FactMyt, 1, 1, "2", 1, 12, none, "1500", "270102",
         Form::Module},
        {"answered SESION with module 2: the module wins", Procedure::FactMyt, 2, 1, "2", 1, 12, Form::Session, "1500",
         "270102", Form::Module},
        {"answered MODULO, voluntary: capita + 10.5 %", Procedure::FactMyt, 2, 1, "14", 2, 12, Form::Module, "55250",
         "270103", Form::Module},
        {"answered SESION: 10 x 1000 + 10.5 %", Procedure::FactMyt, 2, 1, "14", 2, 12, Form::Session, "11050", "270102",
         Form::Session},
        {"answered SESION, modules-only: 12 x 1500", Procedure::FactModulos, 2, 1, "14", 2, 12, Form::Session, "18000",
         "270102", Form::Session},
        {"unanswered: nothing priced", Procedure::FactMyt, 2, 1, "14", 1, 12, none, nullptr, "", none},
        {"DPCA module 14: form only", Procedure::FactMyt, 1, 1, "14", 1, 12, none, nullptr, "270103", Form::Module},
        {"in transit: 10 x 1000", Procedure::FactMyt, 2, 2, "14", 1, 12, none, "10000", "270102", Form::Session},
        {"in transit, modules-only: 12 x 1000", Procedure::CompModulos, 2, 2, "14", 1, 12, none, "12000", "270102",
         Form::Session},
        {"acute, 7: 5 x 2000 + 2 x 1500", Procedure::FactMyt, 2, 3, "K", 1, 7, none, "13000", "270101", Form::Session},
        {"acute, 7, modules-only original: 5 x 2000 + 2 x 1000", Procedure::FactModulos, 2, 3, "K", 1, 7, none, "12000",
         "270101", Form::Session},
        {"acute, 7, modules-only complement: 5 x 2000 + 2 x 1500", Procedure::CompModulos, 2, 3, "K", 1, 7, none, "13000",
         "270101", Form::Session},
        {"acute, 20 limited to 13: 5 x 2000 + 8 x 1500", Procedure::FactMyt, 2, 3, "K", 1, 20, none, "22000", "270101",
         Form::Session},
    };
    for (const auto& c : cases) {
        // The inner braces fill the ModuleLine with capita 50000, kAcute and practice 270102. The
        // dialysis type, the 10 sessions before leaving and the reply follow.
        DischargedLine in{{c.patientType, c.module, c.moduleType, c.sessions, dec("50000"), kAcute, 270102},
                          c.dialysis, 10, c.answer};
        const auto out = dischargedLine(c.run, in);
        EXPECT_EQ(out.price.amount, opt(c.amount)) << c.what;
        EXPECT_EQ(out.price.practice, c.practice) << c.what;
        EXPECT_EQ(out.form, c.form) << c.what;
    }
    EXPECT_EQ(dischargedFormChoice(2, 1), FormChoice::Ask);
    EXPECT_EQ(dischargedFormChoice(1, 3), FormChoice::Module);
    EXPECT_EQ(dischargedFormChoice(5, 2), FormChoice::Session);
}

// Only the first n slots are summed and joined with "/" in their shortest form, so 200.50 shows as
// 200.5 and 0.00 as 0. n of 0, -1 or 16 gives no line, while 1, 3 and 15 give one.
TEST(AprossPrices, PerSessionAmountsOfTheExtraLine) {
    std::array<Decimal, 15> a{};
    a[0] = dec("100.00");
    a[1] = dec("200.50");
    a[2] = dec("0.00");
    a[3] = dec("999.99");  // beyond three sessions: never read
    struct Case {
        long n;
        const char* amount;  // nullptr: no line
        const char* text;
    } cases[] = {
        {0, nullptr, ""}, {-1, nullptr, ""}, {16, nullptr, ""}, {1, "100", "100"}, {3, "300.5", "100/200.5/0"},
    };
    for (const auto& c : cases) {
        const auto d = sessionDetail(a, c.n);
        // ASSERT_EQ ends the whole test on a mismatch, so later cases go unchecked once presence
        // differs.
        ASSERT_EQ(d.has_value(), c.amount != nullptr) << c.n;
        if (!d) continue;
        EXPECT_EQ(d->amount, dec(c.amount)) << c.n;
        EXPECT_EQ(d->text, c.text) << c.n;
    }
    // A negative slot is added and printed with its sign: 0.10 + 0.20 - 0.05 = 0.25.
    std::array<Decimal, 15> small{};
    small[0] = dec("0.10");
    small[1] = dec("0.20");
    small[2] = dec("-0.05");
    const auto s = *sessionDetail(small, 3);
    EXPECT_EQ(s.amount, dec("0.25"));
    EXPECT_EQ(s.text, "0.1/0.2/-0.05");

    std::array<Decimal, 15> full;
    full.fill(dec("12345678.91"));
    const auto f = *sessionDetail(full, 15);
    EXPECT_EQ(f.amount, dec("185185183.65"));  // 15 x 12345678.91
    ASSERT_EQ(f.text.size(), 100u);            // 15 x 11 characters + 14 separators, cut
    EXPECT_EQ(f.text.substr(0, 24), "12345678.91/12345678.91/");
}

// A positive text count replaces the line's sessions: "8" beats 12, while "0" and "-3" fall back
// to 12. Complements cap the result at 13, so 15 and 20 both give 13. In an original, an extra
// practice for the billed period replaces both with its count, 6.
TEST(AprossPrices, TransportCountOf52And54) {
    const long period = date(2024, 3, 1);
    struct Case {
        Procedure run;
        long line;
        const char* text;
        bool extra;
        long extraPeriod;
        const char* expected;
    } cases[] = {
        {Procedure::FactMyt, 15, "", false, 0, "15"},
        {Procedure::CompMyt, 15, "", false, 0, "13"},
        {Procedure::CompTraslados, 12, "20", false, 0, "13"},
        {Procedure::CompMyt, 12, "8", false, 0, "8"},
        {Procedure::FactMyt, 12, "0", false, 0, "12"},
        {Procedure::FactMyt, 12, "-3", false, 0, "12"},
        {Procedure::FactTraslados, 12, "8", true, period, "6"},                // the extra practice's count comes last
        {Procedure::FactMyt, 12, "8", true, date(2024, 2, 1), "8"},            // for another period
        {Procedure::CompMyt, 12, "8", true, period, "8"},                      // complements ignore it
    };
    for (const auto& c : cases)
        EXPECT_EQ(transportCount(c.run, {c.line, c.text, c.extra, c.extraPeriod, dec("6"), period}), dec(c.expected))
            << c.line << " " << c.text;
}

// Codes are compared as text with trailing blanks allowed, so "4 " matches but "04" and " 4" do
// not. 4, 5, 10 and 13 bill the price once whatever the count, and 1 and 3 bill nothing. B and J
// bill count x price. M bills (2 x distance - 60) x count x price only past 30 km, and K, R and
// blank bill nothing. When joined, the dialysis type's digits come first: type 2 with 13 gives
// 213.
TEST(AprossPrices, TransportAmountOf52And54ByModuleCode) {
    struct Case {
        const char* code;
        const char* count;
        const char* price;
        const char* distance;
        int dialysis;
        const char* amount;
        std::optional<int> dialysisAfter;  // the line's dialysis type, none: as it was
    } cases[] = {
        {"4", "12", "1500", "10", 1, "1500", 14},  // flat whatever the count
        {"4 ", "8", "1500", "10", 2, "1500", 24},
        {"04", "12", "1500", "10", 2, "0", std::nullopt},  // compared as text
        {" 4", "12", "1500", "10", 2, "0", std::nullopt},
        {"10", "12", "1500", "10", 1, "1500", 110},
        {"13", "12", "1500", "10", 2, "1500", 213},
        {"10", "12", "1500", "10", 5, "1500", std::nullopt},  // 510 does not fit the byte: plain
        {"5", "12", "1500", "10", 5, "1500", 55},
        {"1", "12", "1500", "10", 2, "0", 21},
        {"3", "12", "1500", "10", 1, "0", 13},
        {"2", "12", "1500", "10", 1, "0", std::nullopt},
        {"B", "12", "100", "10", 2, "1200", std::nullopt},  // 12 x 100
        {"J", "7", "100", "10", 2, "700", std::nullopt},
        {"M", "12", "10", "30", 2, "0", std::nullopt},     // no km beyond 30
        {"M", "12", "10", "45", 2, "3600", std::nullopt},  // (90 - 60) x 12 x 10
        {"K", "12", "100", "45", 2, "0", std::nullopt},
        {"R", "12", "100", "45", 2, "0", std::nullopt},
        {"", "12", "100", "45", 2, "0", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto t = transportByCode(c.code, dec(c.count), dec(c.price), dec(c.distance), c.dialysis);
        EXPECT_EQ(t.amount, dec(c.amount)) << "[" << c.code << "]";
        EXPECT_EQ(t.dialysisType, c.dialysisAfter) << "[" << c.code << "] type " << c.dialysis;
    }
    // Billing the original's sessions again: codes A to J count the original's transports
    // plus the added sessions (9 + 2 = 11 x 100); M and the flat codes keep their rules.
    const Decimal again = dec("11");
    // With the count 11 given, C bills 11 x 100 instead of the line's 12.
    EXPECT_EQ(transportByCode("C", dec("12"), dec("100"), dec("45"), 2, again).amount, dec("1100"));
    // M still uses the line's 12: (90 - 60) x 12 x 10.
    EXPECT_EQ(transportByCode("M", dec("12"), dec("10"), dec("45"), 2, again).amount, dec("3600"));
    EXPECT_EQ(transportByCode("5", dec("12"), dec("1500"), dec("45"), 2, again).amount, dec("1500"));
}

// The re-billed distance line reads a code "01" as 1; the other codes as the first billing.
TEST(AprossPrices, ARebilledDistanceLineJoinsItsDialysisTypeWithTheCode) {
    // With the third argument true, numeric codes are read as numbers before joining, so "01" and
    // "1" both give 21 and "4 " gives 24. "2" and "02" never join, 513 for type 5 is refused like
    // 510 above, and letters give nothing.
    const struct {
        const char* code;
        int dialysis;
        std::optional<int> joined;
    } cases[] = {
        {"1", 2, 21},  {"01", 2, 21}, {"02", 2, std::nullopt}, {"2", 2, std::nullopt}, {"3", 1, 13},
        {"4 ", 2, 24}, {"9", 1, 19},  {"10", 2, 210},          {"13", 5, std::nullopt}, {"A", 2, std::nullopt},
        {"K", 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialysisWithCode(c.code, c.dialysis, true), c.joined) << "[" << c.code << "] type " << c.dialysis;
    // Without the third argument the code is matched as text, so "01" is not 1.
    EXPECT_EQ(dialysisWithCode("01", 2), std::nullopt) << "the first billing compares the text";
}

// capitaTransport gets the line's 13 sessions and the original count 12; transportOnly gets the 13
// sessions and a late flag. Codes 1, 01 and 5 bill 12.5 x 2 x 13 x 100 = 32500 every way. A uses
// the count 12 only beside modules, and B bills nothing when late. C and "D " report a missing
// module with no amount, and 6, E and M bill nothing.
TEST(AprossPrices, TransportAmountOf7305ByModuleCode) {
    // Distance 12.5 km, 13 sessions on the line, 12 in the original count, 100 a km.
    struct Case {
        const char* code;
        const char* withModules;  // modules and transport
        const char* onlyInTime;   // transport only, authorised in time
        const char* onlyLate;     // transport only, authorised late
        bool missing;
    } cases[] = {
        {"1", "32500", "32500", "32500", false},  // 12.5 x 2 x 13 x 100
        {"01", "32500", "32500", "32500", false},
        {"5", "32500", "32500", "32500", false},
        {"6", "0", "0", "0", false},
        {"A", "30000", "32500", "32500", false},  // 2 x 12.5 x 12 x 100 with modules
        {"B", "30000", "32500", "0", false},
        {"C", "0", "0", "0", true},
        {"D ", "0", "0", "0", true},
        {"E", "0", "0", "0", false},
        {"M", "0", "0", "0", false},
    };
    const Decimal km = dec("12.5"), price = dec("100");
    for (const auto& c : cases) {
        const auto m = capitaTransport(c.code, km, 13, 12, price);
        EXPECT_EQ(m.amount, dec(c.withModules)) << c.code;
        EXPECT_EQ(m.missingModule, c.missing) << c.code;
        EXPECT_EQ(transportOnly(c.code, km, 13, price, false).amount, dec(c.onlyInTime)) << c.code;
        const auto late = transportOnly(c.code, km, 13, price, true);
        EXPECT_EQ(late.amount, dec(c.onlyLate)) << c.code;
        EXPECT_EQ(late.missingModule, c.missing) << c.code;
    }
}

// In FactMyt, DPCA (type 1) accepts "5" and "02" but not "4" or a letter, and DPA (type 5) accepts
// "4" but not "2". CompMyt accepts "4" for DPCA and "2" for DPA yet refuses "6" for DPA. Type 2
// with "9" and type 6 with "K" pass.
TEST(AprossPrices, ModuleMustFitTheDialysisModality) {
    struct Case {
        Procedure run;
        int dialysis;
        const char* code;
        bool fits;
    } cases[] = {
        {Procedure::FactMyt, 1, "4", false}, {Procedure::FactMyt, 1, "5", true},  {Procedure::FactMyt, 1, "02", true},
        {Procedure::FactMyt, 5, "2", false}, {Procedure::FactMyt, 5, "4", true},  {Procedure::FactMyt, 1, "A", false},
        {Procedure::CompMyt, 1, "4", true},  {Procedure::CompMyt, 5, "2", true},  {Procedure::CompMyt, 5, "6", false},
        {Procedure::FactMyt, 2, "9", true},  {Procedure::CompMyt, 6, "K", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moduleFitsDialysis(c.run, c.dialysis, c.code), c.fits) << c.dialysis << " " << c.code;
}

}  // namespace

namespace {

using namespace factura::apross;

// Trailing blanks of the name are cut in every message. The by-session wording appears for FactMyt
// BySession and CompMyt Discharged. "||" before the name appears in FactModulos for both pricings
// shown, in CompModulos only for Discharged, and in formNotChosen for CompModulos.
TEST(AprossPrices, MessagesWordedAsEachProcedureWordsThem) {
    const std::string missing = "|NO HALLADO ... ABORTANDO";
    struct Case {
        std::string got, expected;
    } cases[] = {
        {moduleRecordMissing(Procedure::FactMyt, Pricing::ByModule, "GOMEZ ANA  "),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::FactMyt, Pricing::BySession, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE (POR SESION): GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::CompMyt, Pricing::Discharged, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE (POR SESION): GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::FactModulos, Pricing::ByModule, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::FactModulos, Pricing::Discharged, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::CompModulos, Pricing::ByModule, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: GOMEZ ANA" + missing},
        {moduleRecordMissing(Procedure::CompModulos, Pricing::Discharged, "GOMEZ ANA"),
         "MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||GOMEZ ANA" + missing},
        {formNotChosen(Procedure::FactMyt, "GOMEZ ANA "),
         "NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: GOMEZ ANA ABORTANDO"},
        {formNotChosen(Procedure::CompModulos, "GOMEZ ANA"),
         "NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: ||GOMEZ ANA ABORTANDO"},
        {dischargedFormQuestion("GOMEZ ANA ", 12),
         "EL PACIENTE (de baja): GOMEZ ANA|con: 12 sesiones prescriptas||FACTURA POR: |MODULO(27.01.03) ó "
         "SESIÓN(27.01.02)"},
        {moduleMisfit(Procedure::FactMyt, 1, "GOMEZ ANA"),
         "El tipo de Diálisis especificado para |el paciente: GOMEZ ANA|es DPCA, pero el módulo especificado NO "
         "corresponde...|Por favor especifique el correcto, muchas gracias"},
        {moduleMisfit(Procedure::FactMyt, 5, "GOMEZ ANA"),
         "El tipo de Diálisis especificado para |el paciente: GOMEZ ANA|es DPA, pero el módulo especificado NO "
         "corresponde...|Por favor especifique el correcto, muchas gracias"},
        {moduleMisfit(Procedure::CompMyt, 5, "GOMEZ ANA"),
         "El tipo de Diálisis especificado para |el paciente: GOMEZ ANA|NO CORRESPONDE CON el módulo especificado "
         "...|Por favor especifique el correcto, muchas gracias"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
