/*
 * Checks the runtime's day numbers. date turns a year, month and day into a count of days from day
 * 0, which is 1800-12-28, and ymd turns a count back into a date. Anything outside 1801-01-01 to
 * 9999-12-31 gives 0. Weekdays, month lengths and the carrying of out-of-range parts are pinned
 * against those numbers, and age and localDate are checked on top of them.
 */
#include "runtime/values/date.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using rt::date;
using rt::ymd;

TEST(DayNumbers, KnownDates) {
    struct Case {
        int y, m, d;
        long day;
    };
    // Each row is checked both ways, so date and ymd must agree on the whole table. 1801-01-01 is
    // day 4 because day 0, 1800-12-28, is four days earlier.
    const Case cases[] = {
        {1801, 1, 1, 4},      {2010, 3, 5, 76403}, {2024, 1, 1, 81453},   {2024, 2, 1, 81484},
        {2025, 11, 1, 82123}, {2026, 3, 1, 82243}, {2026, 4, 1, 82274},   {2026, 5, 1, 82304},
        {2026, 6, 1, 82335},  {2026, 8, 1, 82396}, {4055, 3, 16, 823335}, {9999, 12, 31, rt::kLastDate},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(ymd(c.day), (rt::YearMonthDay{c.y, c.m, c.d})) << c.day;
    }
}

TEST(DayNumbers, DayZeroIsSundayTwentyEighthOfDecember1800) {
    EXPECT_EQ(ymd(0), (rt::YearMonthDay{1800, 12, 28}));
    EXPECT_EQ(rt::weekday(0), 0);
    // Weekday 0 is Sunday, and these numbers agree with the day number taken mod 7: 76403 leaves
    // 5, a Friday, and 82243 leaves 0, a Sunday.
    EXPECT_EQ(rt::weekday(date(2010, 3, 5)), 5);  // a Friday
    EXPECT_EQ(rt::weekday(date(1801, 1, 1)), 4);  // a Thursday
    EXPECT_EQ(rt::weekday(date(2026, 3, 1)), 0);  // a Sunday
}

TEST(DayNumbers, EveryDayOfTheRangeRoundTripsAndAdvancesTheWeekday) {
    // Starting from the day before the range gives the first pass a previous date to compare with,
    // so ymd must still answer for kFirstDate - 1.
    rt::YearMonthDay prev = ymd(rt::kFirstDate - 1);
    for (long day = rt::kFirstDate; day <= rt::kLastDate; ++day) {
        rt::YearMonthDay d = ymd(day);
        ASSERT_EQ(date(d.year, d.month, d.day), day);
        bool nextInMonth = d.year == prev.year && d.month == prev.month && d.day == prev.day + 1;
        // A day may also be the 1st, but only when the previous date was the last of its month,
        // which ties ymd to daysInMonth across every month and leap year.
        bool firstOfMonth = d.day == 1 && prev.day == rt::daysInMonth(prev.year, prev.month);
        ASSERT_TRUE(nextInMonth || firstOfMonth) << day;
        // ASSERT stops at the first failing day, since the loop walks about three million days.
        ASSERT_EQ(rt::weekday(day), (rt::weekday(day - 1) + 1) % 7);
        prev = d;
    }
}

// A part outside its range rolls into the next larger part: month 13 of 2010 is January 2011, and
// day 0 of March 2024 is the last of February, the 29th in that leap year.
TEST(DayNumbers, OutOfRangePartsAreCarried) {
    struct Case {
        int y, m, d;
        int ey, em, ed;
    };
    const Case cases[] = {
        {2010, 13, 1, 2011, 1, 1},                                 // first of next month from December
        {2010, 0, 15, 2009, 12, 15}, {2024, 3, 0, 2024, 2, 29},    // last of February in a leap year
        {2023, 3, 0, 2023, 2, 28},   {2024, 13, 0, 2024, 12, 31},  // last of December
        {2024, 1, 32, 2024, 2, 1},   {2024, 14, 0, 2025, 1, 31},  {2024, -1, 1, 2023, 11, 1},
        {2024, 1, -1, 2023, 12, 30}, {2024, 25, 1, 2026, 1, 1},   {2024, 2, 60, 2024, 3, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date(c.y, c.m, c.d), date(c.ey, c.em, c.ed)) << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST(DayNumbers, OutsideTheRuntimeRangeIsNoDate) {
    EXPECT_EQ(date(1800, 12, 31), 0);
    EXPECT_EQ(date(1801, 1, 0), 0);
    EXPECT_EQ(date(10000, 1, 1), 0);
    EXPECT_EQ(date(9999, 13, 1), 0);
    // Year 24 is not widened to 2024; it falls before 1801 and gives 0.
    EXPECT_EQ(date(24, 3, 1), 0);  // years are taken as written
    EXPECT_EQ(date(2147483647, 1, 1), 0);
}

// daysInMonth carries its month the same way date does, so month 14 of 2024 is February 2025 and
// month 0 is December 2023; 1900 is not a leap year and 2000 is.
TEST(DayNumbers, MonthLengths) {
    struct Case {
        int y, m, days;
    };
    const Case cases[] = {
        {2000, 2, 29},
        {1900, 2, 28},
        {2024, 2, 29},
        {2023, 2, 28},
        {2024, 4, 30},
        {2024, 12, 31},
        {2024, 14, 28} /* February 2025 */,
        {2024, 0, 31} /* December 2023 */,
    };
    for (const auto& c : cases) EXPECT_EQ(rt::daysInMonth(c.y, c.m), c.days) << c.y << "/" << c.m;
}

// The cases step across the unit changes: 60 days still counts in days until two whole months have
// passed, 23 months still counts in months until two whole years have passed, and a 29 February
// birth has no birthday yet on 28 February of a common year. No birth date (0), or a birth after
// the day asked, gives 0 days.
TEST(Age, DaysThenMonthsThenYears) {
    struct Case {
        long birth, on, number;
        rt::AgeUnit unit;
    };
    using U = rt::AgeUnit;
    const Case cases[] = {
        {date(2024, 3, 5), date(2024, 3, 5), 0, U::Days},     {date(2024, 3, 5), date(2024, 5, 4), 60, U::Days},
        {date(2024, 3, 5), date(2024, 5, 5), 2, U::Months},   {date(2024, 1, 31), date(2024, 3, 30), 59, U::Days},
        {date(2022, 3, 5), date(2024, 3, 4), 23, U::Months},  {date(2022, 3, 5), date(2024, 3, 5), 2, U::Years},
        {date(1979, 7, 10), date(2024, 7, 9), 44, U::Years},  {date(1979, 7, 10), date(2024, 7, 10), 45, U::Years},
        {date(2000, 2, 29), date(2023, 2, 28), 22, U::Years}, {0, date(2024, 1, 1), 0, U::Days},
        {date(2025, 1, 1), date(2024, 1, 1), 0, U::Days},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::age(c.birth, c.on), (rt::Age{c.number, c.unit})) << c.birth << " on " << c.on;
    }
}

// mktime reads the fields as local time, with tm_isdst -1 letting it decide daylight saving, so
// one minute before local midnight must still be day 76403 whatever the zone's offset.
TEST(Today, LocalCalendarDayOfAMoment) {
    std::tm tm{};
    tm.tm_year = 2010 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_isdst = -1;
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    EXPECT_EQ(rt::localDate(at), 76403);
    // today reads the real clock, so only a lower bound can be checked.
    EXPECT_GT(rt::today(), date(2024, 1, 1));
}

}  // namespace
