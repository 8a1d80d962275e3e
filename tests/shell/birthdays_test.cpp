// Which birthdays the start-up announces, group by group.
#include <gtest/gtest.h>

#include "records/cumples.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "shell/greetings/birthdays.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using sh::Greeting;

// Calendar dates, turned into day numbers when the test runs (the runtime's calendar is
// not ready while the test table is built).
struct BirthdayCase {
    // Filled from the table but read only through day(), so each case is plain calendar triples
    // until the test body converts them.
    const char* name;
    rt::YearMonthDay birth;
    rt::YearMonthDay today;
    // Expected answers of belongsTo for Today, Tomorrow and Yesterday, in that order; each case
    // sets all three, so a case also pins the two groups that must say no.
    bool today_, tomorrow, yesterday;
};

// Converts a calendar date to the runtime's day number with rt::date; called only from the test
// body, after the calendar is ready.
long day(const rt::YearMonthDay& d) { return rt::date(d.year, d.month, d.day); }

class BirthdayRule : public ::testing::TestWithParam<BirthdayCase> {};

// The same birth and today go to all three groups, so a birthday counts in at most one group in
// every case listed.
TEST_P(BirthdayRule, MonthAndDayOnlyAndNeverAcrossAMonth) {
    const auto& c = GetParam();
    // SameDayAnyYear has 1950 against 2024 and still expects Today, so only month and day are
    // compared.
    EXPECT_EQ(sh::belongsTo(Greeting::Today, day(c.birth), day(c.today)), c.today_);
    EXPECT_EQ(sh::belongsTo(Greeting::Tomorrow, day(c.birth), day(c.today)), c.tomorrow);
    EXPECT_EQ(sh::belongsTo(Greeting::Yesterday, day(c.birth), day(c.today)), c.yesterday);
}

// The month-edge cases are one calendar day apart (30 June and 1 July, 1 June and 31 May) yet
// expect false in every group. A 29 February birth counts as tomorrow on 28 February even in 2023,
// which has no 29 February, but never as yesterday on 1 March. The final lambda names each
// instance after its case's name, so names must stay letters and digits only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(StartUp, BirthdayRule,
                         ::testing::Values(BirthdayCase{"SameDayAnyYear", rt::YearMonthDay{1950, 6, 15},
                                                        rt::YearMonthDay{2024, 6, 15}, true, false, false},
                                           BirthdayCase{"Tomorrow", rt::YearMonthDay{1950, 6, 16},
                                                        rt::YearMonthDay{2024, 6, 15}, false, true, false},
                                           BirthdayCase{"Yesterday", rt::YearMonthDay{1950, 6, 14},
                                                        rt::YearMonthDay{2024, 6, 15}, false, false, true},
                                           BirthdayCase{"FirstOfNextMonthNotOnTheLastDay", rt::YearMonthDay{1950, 7, 1},
                                                        rt::YearMonthDay{2024, 6, 30}, false, false, false},
                                           BirthdayCase{"LastOfLastMonthNotOnTheFirst", rt::YearMonthDay{1950, 5, 31},
                                                        rt::YearMonthDay{2024, 6, 1}, false, false, false},
                                           BirthdayCase{"LeapDayOnLeapDay", rt::YearMonthDay{1960, 2, 29},
                                                        rt::YearMonthDay{2024, 2, 29}, true, false, false},
                                           BirthdayCase{"LeapDayIsTomorrowOn28FebruaryEvenInACommonYear",
                                                        rt::YearMonthDay{1960, 2, 29}, rt::YearMonthDay{2023, 2, 28},
                                                        false, true, false},
                                           BirthdayCase{"LeapDayNeverYesterday", rt::YearMonthDay{1960, 2, 29},
                                                        rt::YearMonthDay{2023, 3, 1}, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class BirthdayGroupTest : public ShellFixture {
protected:
    // Keeps the birthday file open for the whole test, through an OpenFiles built from its
    // address; both addBirthday and collectBirthdays run while it is open.
    BirthdayGroupTest() : open_{&rt::fileOf(rec::Cumples())} {}
    sh::OpenFiles open_;
};

TEST_F(BirthdayGroupTest, CountsEveryoneAndKeepsTheFirstThreeInFileOrder) {
    const long today = rt::date(2024, 8, 20);
    // Of the five people, MAÑANA (21 August) belongs to tomorrow, so four are born on 20 August.
    addBirthday(rt::date(1970, 8, 20), "DORA");
    addBirthday(rt::date(1971, 8, 21), "MAÑANA");
    addBirthday(rt::date(1972, 8, 20), "ALBA");
    addBirthday(rt::date(1973, 8, 20), "CARLA");
    addBirthday(rt::date(1974, 8, 20), "BRUNO");

    // Four match today, but only the first three met in the file's record order are named. BRUNO,
    // added last, is counted but not named.
    sh::BirthdayGroup group = sh::collectBirthdays(Greeting::Today, today);

    EXPECT_EQ(group.count, 4);
    EXPECT_EQ(group.names, (std::array<std::string, 3>{"DORA", "ALBA", "CARLA"}));

    // Nobody was born on 19 August, so the yesterday group has a count of 0 and all three name
    // slots hold empty strings.
    sh::BirthdayGroup none = sh::collectBirthdays(Greeting::Yesterday, today);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.names, (std::array<std::string, 3>{"", "", ""}));
}

}  // namespace
}  // namespace shell_test
