// Where a type-9 patient's first dialysis stands against the billed month, and the
// coverage's limit date.
#include <gtest/gtest.h>

#include <string>

#include "factura/types/type9/type9_prices.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type9;
using rt::date;

// Each case pairs a first-dialysis date with the first day of the billed month. The cases cover
// the day before the month, its first and last days in a leap and a non-leap February, and the day
// after it; only the day after gives After.
TEST(Type9Prices, FirstDialysisAgainstTheMonth) {
    struct Case {
        long first, period;
        FirstDialysis expected;
    } cases[] = {
        {date(2024, 2, 29), date(2024, 2, 1), FirstDialysis::Within},  // the real February
        {date(2024, 2, 1), date(2024, 2, 1), FirstDialysis::Within},
        {date(2024, 3, 1), date(2024, 2, 1), FirstDialysis::After},
        {date(2024, 1, 31), date(2024, 2, 1), FirstDialysis::Before},
        {date(2023, 2, 28), date(2023, 2, 1), FirstDialysis::Within},
    };
    for (const auto& c : cases) EXPECT_EQ(firstDialysis(c.first, c.period), c.expected) << c.first;
}

TEST(Type9Prices, LimitDateHeldAsDigits) {
    // The limit date arrives as the decimal text of a date value. A period on the limit day is not
    // before it. Blank or empty text never counts as before, while a leading space before the
    // digits still reads as the date.
    const std::string july = std::to_string(date(2024, 7, 1));
    EXPECT_TRUE(beforeLimit(date(2024, 6, 1), july.c_str()));
    EXPECT_FALSE(beforeLimit(date(2024, 7, 1), july.c_str()));
    EXPECT_FALSE(beforeLimit(date(2024, 6, 1), "   "));
    EXPECT_FALSE(beforeLimit(date(2024, 6, 1), ""));
    EXPECT_TRUE(beforeLimit(date(2024, 6, 1), (" " + july).c_str()));
}

}  // namespace
