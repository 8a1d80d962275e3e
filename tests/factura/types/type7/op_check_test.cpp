// The judgement of a patient's authorisation orders for the billed month.
#include <gtest/gtest.h>

#include "factura/types/type7/op_check.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type7;
using rt::date;

// March 2024, the billed month every verdict is judged against.
const long kPeriod = date(2024, 3, 1);

// kind is 1-based: kind 1 sets kind[0], and 0 sets no flag. An end of 0 leaves the OP open, and a
// number of 0 makes a practice without number.
Practice op(long start, long end, int kind = 0, bool ambulance = false, double number = 1001) {
    Practice p;
    p.opNumber = number;
    p.start = start;
    p.end = end;
    if (kind) p.kind[kind - 1] = true;
    p.ambulance = ambulance;
    return p;
}

// Kinds follow the flags: a single OP with flag 5 reports kind 6. An ambulance practice reports
// kind 3 whatever month it started in; its month decides only the problem flag.
TEST(OpCheck, Verdicts) {
    struct Case {
        const char* what;
        std::vector<Practice> practices;
        int valid, kind, state;
        bool problem;
        int expired;
    } cases[] = {
        {"no practice passes", {}, 0, 0, 1, false, 0},
        {"one open OP of an earlier month", {op(date(2024, 1, 5), 0, 2)}, 1, 2, 0, false, 0},
        {"one OP started in the month", {op(date(2024, 3, 20), date(2024, 5, 1), 1)}, 1, 1, 0, false, 0},
        {"kind flag 5 of a single OP", {op(date(2024, 3, 2), 0, 5)}, 1, 6, 0, false, 0},
        {"an OP ending after the month is not valid for it", {op(date(2024, 1, 5), date(2024, 4, 30), 1)}, 0, 1, 1,
         false, 0},
        // Expiry by month: an OP ending earlier in the billed month has not expired.
        {"ends within the month", {op(date(2024, 3, 1), date(2024, 3, 10), 1)}, 1, 1, 0, false, 0},
        {"ended the month before", {op(date(2024, 3, 1), date(2024, 2, 28), 1)}, 1, 1, 0, true, 1},
        // Any practice without a number fails the OP, first or last.
        {"no number, then a valid one", {op(date(2024, 3, 1), 0, 1, false, 0), op(date(2024, 3, 2), 0, 2)}, 2, 2, 1,
         true, 0},
        {"a valid one, then no number", {op(date(2024, 3, 2), 0, 2), op(date(2024, 3, 1), 0, 1, false, 0)}, 2, 1, 1,
         true, 0},
        {"ambulance started in the month", {op(date(2024, 3, 4), 0, 0, true)}, 1, 3, 0, false, 0},
        {"ambulance of another month", {op(date(2024, 2, 4), 0, 0, true)}, 1, 3, 0, true, 0},
    };
    // Each verdict field is compared on its own line, so a failure names the field that moved.
    for (const auto& c : cases) {
        const OpVerdict v = checkOp(c.practices, kPeriod);
        EXPECT_EQ(v.valid, c.valid) << c.what;
        EXPECT_EQ(v.kind, c.kind) << c.what;
        EXPECT_EQ(v.state, c.state) << c.what;
        EXPECT_EQ(v.problem, c.problem) << c.what;
        EXPECT_EQ(v.expired, c.expired) << c.what;
    }
}

// a starts in the billed month with its month[1] flag, and b starts in February; together they
// give state 2. Adding kind flag 1 to a moves the state to 3.
TEST(OpCheck, MonthFlagsSetTheStateOfSeveralOps) {
    Practice a = op(date(2024, 3, 3), 0, 3);
    a.month[1] = true;
    Practice b = op(date(2024, 2, 3), 0, 4);
    EXPECT_EQ(checkOp({a, b}, kPeriod).state, 2);
    a.kind[0] = true;
    EXPECT_EQ(checkOp({a, b}, kPeriod).state, 3);
}

// True for any day of the period's month and year, including a leap February's 29th; a date of 0
// is never in the month.
TEST(OpCheck, AmbulanceFromDateInTheMonth) {
    EXPECT_TRUE(ambulanceInMonth(date(2024, 2, 29), date(2024, 2, 1)));  // a leap February's last day counts
    EXPECT_TRUE(ambulanceInMonth(date(2024, 3, 31), kPeriod));
    EXPECT_FALSE(ambulanceInMonth(date(2024, 4, 1), kPeriod));
    EXPECT_FALSE(ambulanceInMonth(date(2023, 3, 10), kPeriod));
    EXPECT_FALSE(ambulanceInMonth(0, kPeriod));
}

}  // namespace
