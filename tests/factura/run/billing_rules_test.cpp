// The calendar and price decisions several billing types share: real month lengths,
// comparisons by year and month, percentages, kilometres beyond an included distance and
// a month's price shared by days.
#include <gtest/gtest.h>

#include "factura/run/billing_rules.h"
#include "runtime/values/date.h"

namespace {

using factura::compareMonths;
using rt::date;
using rt::Decimal;

Decimal dec(const char* text) { return *Decimal::parse(text); }

TEST(BillingCalendar, MonthsHaveTheirRealLength) {
    struct Case {
        long day;
        long last;
    } cases[] = {
        {date(2024, 2, 10), date(2024, 2, 29)},  // leap February
        {date(2023, 2, 1), date(2023, 2, 28)},
        {date(2100, 2, 5), date(2100, 2, 28)},   // a century that is not leap
        {date(2000, 2, 5), date(2000, 2, 29)},
        {date(2024, 4, 30), date(2024, 4, 30)},
        {date(2024, 12, 1), date(2024, 12, 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(factura::lastDayOfMonth(c.day), c.last) << c.day;
}

TEST(BillingCalendar, MonthsCompareByYearAndMonth) {
    struct Case {
        long a, b;
        int expected;
    } cases[] = {
        {date(2024, 3, 31), date(2024, 3, 1), 0},
        {date(2024, 2, 29), date(2024, 3, 1), -1},
        {date(2023, 4, 1), date(2024, 3, 1), -1},  // a later month of an earlier year
        {date(2025, 1, 1), date(2024, 12, 1), 1},
        {date(2024, 4, 1), date(2024, 3, 1), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(compareMonths(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_TRUE(factura::withinMonth(date(2024, 2, 29), date(2024, 2, 1)));
    EXPECT_FALSE(factura::withinMonth(0, date(2024, 2, 1)));
}

TEST(BillingAmounts, KilometresBeyondTheIncludedDistance) {
    struct Case {
        const char *distance, *included;
        long sessions;
        const char* perKm;
        const char* expected;  // "" for no line
    } cases[] = {
        {"30", "20", 1, "1.50", "30.00"},       // (60 - 40) x 1.50
        {"25", "10", 4, "2.00", "240.00"},      // 15 x 2 x 4 x 2
        {"12.5", "0", 13, "30.00", "9750.00"},
        {"20", "20", 12, "2.00", ""},           // at the included distance: nothing
        {"15", "20", 12, "2.00", ""},           // nearer: no negative line
        {"30", "20", 12, "0", ""},              // no value per km
    };
    for (const auto& c : cases) {
        const auto amount = factura::kmBeyond(dec(c.distance), dec(c.included), c.sessions, dec(c.perKm));
        if (*c.expected == 0)
            EXPECT_FALSE(amount) << c.distance;
        else
            EXPECT_EQ(amount.value_or(Decimal()), dec(c.expected)) << c.distance;
    }
}

TEST(BillingAmounts, PercentagesAndDailySharesAreExact) {
    EXPECT_EQ(factura::withPercent(dec("1000"), dec("30")), dec("1300"));
    EXPECT_EQ(factura::withPercent(dec("999.99"), dec("10.5")), dec("1104.988950"));
    EXPECT_EQ(factura::money(0.1 + 0.2), dec("0.30"));
    struct Case {
        const char* monthly;
        int days;
        const char* expected;
    } cases[] = {
        {"3000.00", 10, "1000"},
        {"3000.00", 30, "3000"},
        {"3000.00", 31, "3000.00"},  // a 31st day bills no more than the month
        {"1000.00", 1, "33.3333333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(factura::dailyShare(dec(c.monthly), c.days), dec(c.expected)) << c.days;
}

}  // namespace
