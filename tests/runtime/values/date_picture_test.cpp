/*
 * Checks that date and time pictures turn day numbers and clock times into text, and read typed
 * text back into them. Each case table pairs a value, a picture and the text expected, in both
 * directions. Formatting covers every @d and @t form, plus the blanks shown when there is no value
 * or it is out of range. Reading covers the ways a clerk may type a value and the inputs that must
 * give 0, meaning no value. Two loop tests check that whole ranges of days survive a format and
 * read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/time.h"

namespace {

using rt::date;

TEST(DatePicture, ShowsEachForm) {
    struct Case {
        long day;
        const char* picture;
        const char* text;
    };
    // The day number every form below is expected to show as 5 March 2010.
    const long march5 = 76403;
    // The leading @ and the case of D are optional, and "b" changes nothing for a real date. Zero,
    // negative days and days past kLastDate give blanks as wide as the form: 10 for d6 and d17, 7
    // for d14.
    const Case cases[] = {
        {march5, "@d6", "05/03/2010"},
        {march5, "@d6b", "05/03/2010"},
        {march5, "@D6", "05/03/2010"},
        {march5, "d6", "05/03/2010"},
        {march5, "@d14", "03/2010"},
        {march5, "d14b", "03/2010"},
        {march5, "@d17", "05/03/2010"},
        {date(2024, 2, 1), "@d17", "01/02/2024"},
        {march5, "@d1", "03/05/10"},
        {march5, "@d2", "03/05/2010"},
        {rt::kFirstDate, "@d6", "01/01/1801"},
        {rt::kLastDate, "@d6", "31/12/9999"},
        {823335, "@d6", "16/03/4055"},
        {date(2005, 11, 9), "@d1", "11/09/05"},
        // no date: blank, with or without "b"
        {0, "@d6b", "          "},
        {0, "@d14b", "       "},
        {0, "@d17b", "          "},
        {0, "@d6", "          "},
        {-5, "@d6", "          "},
        {rt::kLastDate + 1, "@d14", "       "},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.day, c.picture), c.text) << c.day << " " << c.picture;
}

TEST(DatePicture, ADayNumberHeldInATextOrAReal) {
    // A day number held in text is read as that number, and empty text shows blank. The fraction
    // of a real or Decimal is dropped, so 76403.9 shows the same day as 76403.
    EXPECT_EQ(rt::format("76403", "@d6"), "05/03/2010");
    EXPECT_EQ(rt::format("", "@d6"), "          ");
    EXPECT_EQ(rt::format(76403.9, "@d6"), "05/03/2010");
    EXPECT_EQ(rt::format(rt::Decimal::parse("76403.50").value(), "@d14"), "03/2010");
}

TEST(DatePicture, ReadsDatesAsTyped) {
    struct Case {
        const char* text;
        const char* picture;
        long day;
    };
    // Separators are optional, and the text may be zero-padded, packed as 8 or 6 digits, or
    // surrounded by spaces. @d14 reads to the first of the month. Dates that do not exist, day
    // zero, month 13, a missing year, a day given to @d14 and years before 1801 all read as 0.
    const Case cases[] = {
        {"05/03/2010", "@d6", 76403},
        {"5/3/2010", "@d6", 76403},
        {" 5-3-2010 ", "@d6", 76403},
        {"05032010", "@d6", 76403},
        {"050310", "@d6", 76403},
        {"5/3/10", "@d6b", 76403},
        {"05/03/2010", "@d17", 76403},
        {"03/05/2010", "@d2", 76403},
        {"03/05/10", "@d1", 76403},
        {"03/2024", "@d14", date(2024, 3, 1)},
        {"3/2024", "@d14b", date(2024, 3, 1)},
        {"032024", "@d14", date(2024, 3, 1)},
        {"29/02/2024", "@d6", date(2024, 2, 29)},
        // not a date
        {"", "@d6b", 0},
        {"   ", "@d14b", 0},
        {"abc", "@d6", 0},
        {"31/02/2024", "@d6", 0},
        {"29/02/2023", "@d6", 0},
        {"00/03/2010", "@d6", 0},
        {"13/2024", "@d14", 0},
        {"5/3", "@d6", 0},
        {"1/3/2024", "@d14", 0},
        {"5/3/1800", "@d6", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::deformatDate(c.text, c.picture), c.day) << "'" << c.text << "' " << c.picture;
        // deformat gives the same day number as decimal text, so "0" when the text is not a date.
        EXPECT_EQ(rt::deformat(c.text, c.picture), std::to_string(c.day)) << c.text;
    }
}

// Each first of the month from 1801 to 2099 is typed without leading zeros, as "1/m/yyyy", and
// must read back through @d6.
TEST(DatePicture, TheDatePickerBuildsEveryFirstOfMonthThroughD6) {
    for (int year = 1801; year <= 2099; ++year) {
        for (int month = 1; month <= 12; ++month) {
            std::string text = "1/" + std::to_string(month) + "/" + std::to_string(year);
            ASSERT_EQ(rt::deformatDate(text, "@d6"), date(year, month, 1)) << text;
        }
    }
}

TEST(DatePicture, EveryDayRoundTripsThroughEachForm) {
    // Every day from 1801 to 2100 must come back unchanged through @d2, @d6 and @d17. @d14 drops
    // the day, so it reads back as the first of that month.
    for (long day = date(1801, 1, 1); day <= date(2100, 12, 31); ++day) {
        for (const char* pic : {"@d2", "@d6", "@d17"})
            ASSERT_EQ(rt::deformatDate(rt::format(day, pic), pic), day) << day << pic;
        rt::YearMonthDay d = rt::ymd(day);
        ASSERT_EQ(rt::deformatDate(rt::format(day, "@d14"), "@d14"), date(d.year, d.month, 1)) << day;
    }
}

TEST(DatePicture, TwoDigitYearsFallNearThisYear) {
    // A two-digit year is read as the year from 19 years ahead to 80 years back of the current
    // one; with back at -19, for example, yy is the last two digits of now + 19.
    int now = rt::yearOf(rt::today());
    for (int back = -19; back <= 80; ++back) {
        int year = now - back;
        std::string yy = std::to_string(year % 100);
        EXPECT_EQ(rt::deformatDate("1/1/" + yy, "@d6"), date(year, 1, 1)) << yy;
    }
}

TEST(TimePicture, ShowsHoursAndMinutes) {
    struct Case {
        long time;
        const char* picture;
        const char* text;
    };
    // Seconds and hundredths are dropped when shown. Midnight shows as "00:00", while 0 and values
    // past kTimeLast show as five blanks.
    const Case cases[] = {
        {rt::clockTime(17, 5, 59, 99), "@t1", "17:05"},
        {rt::kTimeMidnight, "@t1", "00:00"},
        {rt::kTimeLast, "t1", "23:59"},
        {rt::clockTime(9, 30), "@T1b", "09:30"},
        {0, "@t1", "     "},
        {0, "@t1b", "     "},
        {rt::kTimeLast + 1, "@t1", "     "},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.time, c.picture), c.text) << c.time;
    // A time form that does not exist is refused when the picture is parsed.
    EXPECT_FALSE(rt::parsePicture("@t99"));
}

TEST(TimePicture, ReadsTimesAsTyped) {
    struct Case {
        const char* text;
        long time;
    };
    // The colon is optional and three or four digits are read as hours and minutes, and seconds
    // may be typed. "24:00", minute 60, hours alone and text that is not a time all give 0, which
    // differs from kTimeMidnight.
    const Case cases[] = {
        {"17:05", rt::clockTime(17, 5)},
        {"1705", rt::clockTime(17, 5)},
        {"9:30", rt::clockTime(9, 30)},
        {"930", rt::clockTime(9, 30)},
        {"00:00", rt::kTimeMidnight},
        {"17:05:30", rt::clockTime(17, 5, 30)},
        {"", 0},
        {"24:00", 0},
        {"12:60", 0},
        {"12", 0},
        {"abc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::deformatTime(c.text, "@t1"), c.time) << c.text;
}

}  // namespace
