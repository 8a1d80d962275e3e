#include "matriz/sessions/calendar_grid.h"

#include "runtime/values/date.h"

namespace matriz::sessions {

long firstOfMonth(long day) {
    if (day <= 0) return 0;
    const rt::YearMonthDay d = rt::ymd(day);
    return rt::date(d.year, d.month, 1);
}

MonthGrid monthGrid(long period) {
    MonthGrid grid{};
    const long first = firstOfMonth(period);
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
