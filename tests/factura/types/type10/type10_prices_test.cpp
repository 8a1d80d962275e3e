// Pro-rating of a type-10 module by quarters of the month, and the module of a patient of
// coverage 7316 who left.
#include <gtest/gtest.h>

#include "factura/types/type10/type10_prices.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type10;
using rt::date;
using rt::Decimal;

// The parse result is dereferenced without a check, so every literal given to this helper must be
// a well-formed decimal.
Decimal dec(const char* t) { return *Decimal::parse(t); }

// Within the period's month the price drops by a quarter at each step of the authorisation day:
// days 1 to 8 pay all of it, 9 to 15 three quarters, 16 to 22 half, and 23 onward one quarter. A
// date outside that month and year pays the whole.
TEST(Type10Prices, AuthorisedWithinTheMonthPaysTheQuartersAhead) {
    const long period = date(2024, 3, 1);
    struct Case {
        long authorised;
        const char* expected;  // of 100000.00
    } cases[] = {
        {date(2024, 3, 1), "100000"},  {date(2024, 3, 8), "100000"},  {date(2024, 3, 9), "75000"},
        {date(2024, 3, 10), "75000"},  {date(2024, 3, 15), "75000"},  {date(2024, 3, 16), "50000"},
        {date(2024, 3, 22), "50000"},  {date(2024, 3, 23), "25000"},  {date(2024, 3, 31), "25000"},
        {date(2024, 2, 20), "100000"},  // an earlier month: whole
        {date(2023, 3, 20), "100000"},  // the same month of another year: whole
    };
    // The authorisation's day of the month is streamed on failure so the failing case can be told
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(fromAuthorisation(dec("100000.00"), c.authorised, period), dec(c.expected)) << rt::dayOf(c.authorised);
}

// Leaving mirrors authorisation and pays the quarters stayed: of 1000, the 5th gives 250, the 9th
// 500, the 20th 750 and the 23rd the whole.
TEST(Type10Prices, LeavingWithinTheMonthPaysTheQuartersStayed) {
    const long period = date(2024, 3, 1);
    struct Case {
        long left;
        const char* expected;  // of 1000.00
    } cases[] = {
        {date(2024, 3, 5), "250"},  {date(2024, 3, 9), "500"},     {date(2024, 3, 20), "750"},
        {date(2024, 3, 23), "1000"}, {date(2024, 4, 2), "1000"},   // a later month: whole
    };
    for (const auto& c : cases) EXPECT_EQ(toDischarge(dec("1000.00"), c.left, period), dec(c.expected));
}

TEST(Type10Prices, ModuleOfAPatientWhoLeft) {
    const long period = date(2024, 3, 1);
    // With first value 1 the price is pro-rated by the day of leaving over 30 and capped at the
    // whole: leaving on the 10th gives 3000 x 10 / 30 = 1000.
    DischargeModule dpca{1, dec("3000.00"), 1, false, dec("9000"), dec("800")};
    EXPECT_EQ(dischargeModule(dpca, date(2024, 3, 10), period), dec("1000"));
    EXPECT_EQ(dischargeModule(dpca, date(2024, 3, 31), period), dec("3000.00"));  // not 31/30 of it
    EXPECT_EQ(dischargeModule(dpca, date(2024, 4, 3), period), dec("3000.00"));
    // Leaving before the period's month yields an empty Decimal.
    EXPECT_EQ(dischargeModule(dpca, date(2024, 2, 3), period), Decimal());
    DischargeModule hd{2, dec("700.00"), 12, false, dec("9000.00"), dec("800.00")};
    // With first value 2, leaving by the 15th bills 12 x 700 = 8400, and from the 16th it bills
    // the fixed 9000.
    EXPECT_EQ(dischargeModule(hd, date(2024, 3, 15), period), dec("8400.00"));
    EXPECT_EQ(dischargeModule(hd, date(2024, 3, 16), period), dec("9000.00"));
    hd.perSession = true;
    // Per session, the 800 is taken for each of the 12 sessions instead: 12 x 800 = 9600.
    EXPECT_EQ(dischargeModule(hd, date(2024, 3, 16), period), dec("9600.00"));
    DischargeModule other{3, dec("700.00"), 12, false, dec("9000.00"), dec("800.00")};
    // A first value of 3 gives an empty Decimal even for a date inside the month.
    EXPECT_EQ(dischargeModule(other, date(2024, 3, 16), period), Decimal());
}

}  // namespace
