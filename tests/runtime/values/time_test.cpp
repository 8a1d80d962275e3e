/*
 * Checks clock times, counted in centiseconds since midnight plus one, so midnight is 1 and
 * 17:05:30.00 is (17*3600 + 5*60 + 30)*100 + 1 = 6153001.
 */
#include "runtime/values/time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Times, CentisecondsSinceMidnightPlusOne) {
    struct Case {
        int h, m, s, cs;
        long time;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1},
        {0, 0, 0, 1, 2},
        {0, 0, 1, 0, 101},
        {0, 1, 0, 0, 6001},
        {1, 0, 0, 0, 360001},
        {17, 5, 30, 0, 6153001},
        {23, 59, 59, 99, rt::kTimeLast},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::clockTime(c.h, c.m, c.s, c.cs), c.time);
        EXPECT_EQ(rt::hms(c.time), (rt::HourMinuteSecond{c.h, c.m, c.s, c.cs}));
    }
}

TEST(Times, LocalClockOfAMoment) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 15;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 30;
    tm.tm_isdst = -1;
    // The 250 ms past the second show as 25 centiseconds. mktime reads the fields as local time,
    // so localTime must use the same local clock.
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(250);
    EXPECT_EQ(rt::localTime(at), rt::clockTime(17, 5, 30, 25));
    // clock reads the real time, so only its range is checked.
    long now = rt::clock();
    EXPECT_GE(now, rt::kTimeMidnight);
    EXPECT_LE(now, rt::kTimeLast);
}

}  // namespace
