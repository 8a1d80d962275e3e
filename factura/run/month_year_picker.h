#pragma once
// What SELECTMESANIO shows and returns, without a display: the month grid of the shared
// date picker (range check, caption, marked day) driven by twelve month buttons and the
// year buttons around the shown year. The window (select_mes_anio.h) only draws this.
#include <array>
#include <optional>

#include "shared/widgets/date_picker.h"

namespace factura {

class MonthYearPicker {
public:
    // The year buttons in window order: shown year + 1, - 1, - 2, + 2.
    static constexpr std::array<int, 4> kYearSteps = {1, -1, -2, 2};

    // A received date of 0 means today.
    explicit MonthYearPicker(long received = 0) : grid_(received) {}

    const sh::DatePicker& grid() const { return grid_; }
    int month() const { return grid_.month(); }
    int year() const { return grid_.year(); }

    void chooseMonth(int month) { grid_.setMonth(month); }
    // A year button, or Page Up (-1) and Page Down (+1).
    void shiftYear(int years) { grid_.setYear(grid_.year() + years); }
    // Left or Up, Right or Down.
    void previousMonth() { grid_.previousMonth(); }
    void nextMonth() { grid_.nextMonth(); }
    // The label of each year button, in window order.
    std::array<int, 4> yearButtons() const;

    // The clicked day of the shown month and year; nothing for an empty cell.
    std::optional<long> pick(int cell) const { return grid_.pick(cell); }
    // Escape or the right button: the received date.
    long cancel() const { return grid_.cancel(); }

private:
    sh::DatePicker grid_;
};

}  // namespace factura
