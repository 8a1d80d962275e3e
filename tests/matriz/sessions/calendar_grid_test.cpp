// The calendar's 37-button grid: where a month's days sit and which buttons stay hidden.
#include <gtest/gtest.h>

#include "matriz/sessions/calendar_grid.h"
#include "runtime/values/date.h"

namespace {

using matriz::sessions::monthGrid;

struct Month {
    const char* name;
    int year, month;
    int firstButton;  // of day 1
    int lastButton;   // of the last day
};

TEST(CalendarGrid, DaysFillTheButtonsTheirFirstWeekdayGives) {
    const Month months[] = {
        {"February 2026: 28 days from a Sunday", 2026, 2, 1, 28},
        {"February 2024: leap, from a Thursday", 2024, 2, 5, 33},
        {"March 2025: 31 days from a Saturday", 2025, 3, 7, 37},
        {"March 2024: 31 days from a Friday", 2024, 3, 6, 36},
        {"June 2024: 30 days from a Saturday", 2024, 6, 7, 36},
        {"February 2100: not leap", 2100, 2, 2, 29},
        {"February 2000: leap", 2000, 2, 3, 31},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m.name);
        // Any day of the month gives the month's grid.
        const auto grid = monthGrid(rt::date(m.year, m.month, 17));
        for (int button = 1; button <= 37; ++button) {
            const auto& b = grid[std::size_t(button - 1)];
            const bool inMonth = button >= m.firstButton && button <= m.lastButton;
            EXPECT_EQ(b.shown, inMonth) << "button " << button;
            EXPECT_EQ(b.day, inMonth ? button - m.firstButton + 1 : 0) << "button " << button;
        }
    }
}

TEST(CalendarGrid, ABlankPeriodShowsNoButton) {
    for (const auto& b : monthGrid(0)) EXPECT_FALSE(b.shown);
}

}  // namespace
