/*
 * Tests sh::DatePicker, a one-month calendar laid out in DatePicker::kCells numbered cells, 37 of
 * them. Day 1 sits in the cell after its weekday (Sunday is 0), and the cells before the first day
 * and after the last are blank, reporting day 0. The tests check the caption, the cell marked for
 * the start date, the date a cell picks and navigation. Navigation wraps months into the
 * neighbouring year and holds the year within 1801 to 2099; when it hits a limit it shows a range
 * message through the fixture's scripted service, which the tests count.
 */
#include "shared/widgets/date_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/messages/scripted_messages.h"
#include "runtime/values/date.h"

namespace {

using sh::DatePicker;

class DatePickerTest : public ::testing::Test {
protected:
    rt::ScriptedMessages script;
    rt::ScopedMessageService use{script};
};

// Collects cellDay for cells 1 to kCells; blank cells contribute 0.
std::vector<int> grid(const DatePicker& p) {
    std::vector<int> days;
    for (int cell = 1; cell <= DatePicker::kCells; ++cell) days.push_back(p.cellDay(cell));
    return days;
}

struct GridCase {
    int year, month;
    int firstWeekday;  // 0 Sunday
    int length;
};

TEST_F(DatePickerTest, GridStartsOnTheWeekdayOfTheFirstAndStopsAtTheMonthLength) {
    const GridCase cases[] = {
        {2010, 3, 1, 31},  // Monday
        {2011, 1, 6, 31},  // 31 days from a Saturday: every one of the 37 cells
        {2015, 2, 0, 28},  // 28 days from a Sunday: rows 5 and 6 blank
        {2000, 2, 2, 29},  // divisible by 400: leap
        {1900, 2, 4, 28},  // divisible by 100 only: not leap
        {2012, 2, 3, 29}, {2010, 4, 4, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        DatePicker p(rt::date(c.year, c.month, 1));
        EXPECT_EQ(p.monthLength(), c.length);
        std::vector<int> expected;
        for (int cell = 1; cell <= DatePicker::kCells; ++cell) {
            // Day 1 lands in cell firstWeekday + 1. For March 2010 (Monday, 1), cell 1 gives day
            // 0, which is blank, and cell 2 gives day 1.
            const int day = cell - c.firstWeekday;
            expected.push_back(day >= 1 && day <= c.length ? day : 0);
        }
        EXPECT_EQ(grid(p), expected);
    }
}

// Blank cells read as empty text, and other cells as the decimal day number. January 2011 starts
// on Saturday, so day 1 is in cell 7 and day 31 is in cell 37.
TEST_F(DatePickerTest, FullAndEmptyLastRows) {
    DatePicker full(rt::date(2011, 1, 15));
    EXPECT_EQ(full.cellText(1), "");
    EXPECT_EQ(full.cellText(7), "1");
    EXPECT_EQ(full.cellText(37), "31");

    DatePicker shortFebruary(rt::date(2015, 2, 10));
    EXPECT_EQ(shortFebruary.cellText(28), "28");
    for (int cell = 29; cell <= DatePicker::kCells; ++cell) EXPECT_EQ(shortFebruary.cellText(cell), "") << cell;
}

// A picker made without a date uses today as its start date. Today always exists in its own month,
// so a cell must be marked. cancel returns the start date.
TEST_F(DatePickerTest, OpensOnTodayWhenNoDateIsGiven) {
    const long today = rt::today();
    DatePicker p;
    EXPECT_EQ(p.startDate(), today);
    EXPECT_EQ(p.month(), rt::monthOf(today));
    EXPECT_EQ(p.year(), rt::yearOf(today));
    ASSERT_NE(p.markedCell(), 0);
    EXPECT_EQ(p.cellDay(p.markedCell()), rt::dayOf(today));
    EXPECT_EQ(p.cancel(), today);
}

// The month name stays English whatever the message captions are. setMonth(9) jumps straight to
// September.
TEST_F(DatePickerTest, CaptionIsTheEnglishMonthAndTheYear) {
    DatePicker p(rt::date(2007, 3, 14));
    EXPECT_EQ(p.caption(), "March 2007");
    p.nextMonth();
    EXPECT_EQ(p.caption(), "April 2007");
    p.setMonth(9);
    EXPECT_EQ(p.caption(), "September 2007");
}

// The marked cell is the start day's cell in whichever month is shown, or 0 when that month lacks
// the day. March 2011 starts on Tuesday (2), so the 31st is in cell 31 + 2 = 33.
TEST_F(DatePickerTest, TheMarkFollowsTheStartDayIntoMonthsThatHaveIt) {
    DatePicker p(rt::date(2011, 1, 31));
    EXPECT_EQ(p.markedCell(), 37);
    p.nextMonth();  // February 2011 has no 31st
    EXPECT_EQ(p.markedCell(), 0);
    p.nextMonth();  // March 2011 starts on a Tuesday
    EXPECT_EQ(p.markedCell(), 33);
    EXPECT_EQ(p.cellDay(33), 31);
    p.nextMonth();  // April: none again
    EXPECT_EQ(p.markedCell(), 0);
    // The start date itself never moves.
    EXPECT_EQ(p.cancel(), rt::date(2011, 1, 31));
}

// pick returns the date of a cell's day, or nullopt for a blank cell. Cell 6 holds day 6 − 1 = 5.
TEST_F(DatePickerTest, PicksTheDayNumberOfTheClickedCell) {
    DatePicker p(rt::date(2010, 3, 20));
    // 1 March 2010 is a Monday, so the 5th sits in cell 6.
    EXPECT_EQ(p.pick(6), 76403L);         // 5 March 2010, counted from 28 December 1800
    EXPECT_EQ(p.pick(1), std::nullopt);   // blank Sunday before the 1st
    EXPECT_EQ(p.pick(33), std::nullopt);  // after the 31st
}

TEST_F(DatePickerTest, FirstOfMarchFollowsTheTwentyNinthOfFebruaryInALeapYear) {
    DatePicker p(rt::date(2012, 2, 1));
    // A Wednesday is weekday 3, so the 29th is in cell 29 + 3 = 32.
    ASSERT_EQ(p.cellDay(32), 29);  // 1 February 2012 is a Wednesday
    const auto leapDay = p.pick(32);
    ASSERT_TRUE(leapDay);
    EXPECT_EQ(rt::ymd(*leapDay), (rt::YearMonthDay{2012, 2, 29}));
    p.nextMonth();
    // March 2012 starts on Thursday (4), so the 1st is in cell 5. The two picked dates must be
    // consecutive.
    ASSERT_EQ(p.cellDay(5), 1);
    EXPECT_EQ(p.pick(5), *leapDay + 1);
}

enum class Step { PreviousMonth, NextMonth, PreviousYear, NextYear, SetMonth, SetYear };

struct NavigationCase {
    const char* name;
    int year, month;
    Step step;
    int value;  // for SetMonth and SetYear
    int expectedYear, expectedMonth;
    const char* limit;  // second line of the range message, or nullptr when none is shown
};

TEST_F(DatePickerTest, NavigationWrapsMonthsAndKeepsYearsInRange) {
    const char* before = "dates before the year 1801";
    const char* after = "dates after the year 2099";
    const NavigationCase cases[] = {
        {"down from December", 2010, 12, Step::NextMonth, 0, 2011, 1, nullptr},
        {"up from January", 2010, 1, Step::PreviousMonth, 0, 2009, 12, nullptr},
        {"page up", 2010, 3, Step::PreviousYear, 0, 2009, 3, nullptr},
        {"page down", 2010, 3, Step::NextYear, 0, 2011, 3, nullptr},
        {"month spin past 12", 2010, 12, Step::SetMonth, 13, 2011, 1, nullptr},
        {"month spin below 1", 2010, 1, Step::SetMonth, 0, 2009, 12, nullptr},
        {"month spin within", 2010, 1, Step::SetMonth, 7, 2010, 7, nullptr},
        {"year spin keeps the month", 2010, 12, Step::SetYear, 2012, 2012, 12, nullptr},
        {"page down from 2099", 2099, 1, Step::NextYear, 0, 2099, 1, after},
        {"down from December 2099", 2099, 12, Step::NextMonth, 0, 2099, 1, after},
        {"page up from 1801", 1801, 6, Step::PreviousYear, 0, 1801, 6, before},
        // The month wraps first, then the year is held at its limit.
        {"up from January 1801", 1801, 1, Step::PreviousMonth, 0, 1801, 12, before},
        {"year spin past 2099", 2010, 5, Step::SetYear, 2100, 2099, 5, after},
        {"year spin below 1801", 2010, 5, Step::SetYear, 1800, 1801, 5, before},
        {"last year allowed", 2098, 5, Step::NextYear, 0, 2099, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatePicker p(rt::date(c.year, c.month, 1));
        // script is shared by all the cases, so each case compares against the count taken just
        // before its own step.
        const std::size_t shownBefore = script.shown().size();
        switch (c.step) {
        case Step::PreviousMonth: p.previousMonth(); break;
        case Step::NextMonth: p.nextMonth(); break;
        case Step::PreviousYear: p.previousYear(); break;
        case Step::NextYear: p.nextYear(); break;
        case Step::SetMonth: p.setMonth(c.value); break;
        case Step::SetYear: p.setYear(c.value); break;
        }
        EXPECT_EQ(p.year(), c.expectedYear);
        EXPECT_EQ(p.month(), c.expectedMonth);
        // The grid is refilled for the month now shown.
        EXPECT_EQ(p.monthLength(), rt::daysInMonth(c.expectedYear, c.expectedMonth));
        // weekday + 1 is the cell of day 1, so this checks that the new month's layout was
        // rebuilt.
        EXPECT_EQ(p.cellDay(rt::weekday(rt::date(c.expectedYear, c.expectedMonth, 1)) + 1), 1);
        if (c.limit) {
            ASSERT_EQ(script.shown().size(), shownBefore + 1);
            EXPECT_EQ(script.last().text, std::string("You cannot use the calendar for|") + c.limit);
        } else {
            EXPECT_EQ(script.shown().size(), shownBefore);
        }
    }
}

// The range message has the title "Date Out Of Range", an information icon and only OK. The '|' in
// its text separates its two lines. The picker stays on January 2099.
TEST_F(DatePickerTest, RangeMessageIsAnInformationWithOk) {
    DatePicker p(rt::date(2099, 1, 10));
    p.nextYear();
    ASSERT_EQ(script.shown().size(), 1u);
    const auto& m = script.last();
    EXPECT_EQ(m.title, "Date Out Of Range");
    EXPECT_EQ(m.icon, rt::Icon::Information);
    EXPECT_EQ(m.buttons, rt::ButtonOk);
    EXPECT_EQ(m.text, "You cannot use the calendar for|dates after the year 2099");
    EXPECT_EQ(p.caption(), "January 2099");
}

}  // namespace
