#pragma once
// The day grid of a dialysis calendar: 37 buttons in reading order, six rows of seven
// weekday columns (Sunday first) with only two buttons in the sixth row. Day d of a month
// whose first day falls on weekday w sits on button w + d; the others stay hidden.
#include <array>

namespace matriz::sessions {

inline constexpr int kDayButtons = 37;

struct DayButton {
    bool shown = false;
    int day = 0;  // the caption; 0 on a hidden button
};

// Buttons 1 to 37 at [0] to [36].
using MonthGrid = std::array<DayButton, kDayButtons>;

// The grid of the month that holds `period` (a day number); a blank period shows nothing.
MonthGrid monthGrid(long period);

}  // namespace matriz::sessions
