/*
 * Offsets each day by the weekday of the month's first day; for example, a 31-day month starting
 * on weekday 3 fills buttons [3] to [33], and even weekday 6 with 31 days stops at [36].
 */
#include "matriz/sessions/calendar_grid.h"

#include "matriz/sessions/period.h"
#include "runtime/values/date.h"

namespace matriz::sessions {

MonthGrid monthGrid(long period) {
    MonthGrid grid{};
    const long first = periodOf(period);
    if (first == 0) return grid;
    const rt::YearMonthDay d = rt::ymd(first);
    const int w = rt::weekday(first);
    const int days = rt::daysInMonth(d.year, d.month);
    for (int day = 1; day <= days; ++day) {
        DayButton& b = grid[static_cast<std::size_t>(w + day - 1)];
        b.shown = true;
        b.day = day;
    }
    return grid;
}

}  // namespace matriz::sessions
