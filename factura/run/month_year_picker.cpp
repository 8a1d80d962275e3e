/*
 * Computes the year buttons' labels from the picker's shown year, and moves the shown year by a
 * button's step.
 */
#include "factura/run/month_year_picker.h"

namespace factura::month_year {

std::array<int, 4> yearButtons(const sh::DatePicker& grid) {
    std::array<int, 4> labels{};
    for (std::size_t i = 0; i < kYearSteps.size(); ++i) labels[i] = grid.year() + kYearSteps[i];
    return labels;
}

void shiftYear(sh::DatePicker& grid, int years) { grid.setYear(grid.year() + years); }

}  // namespace factura::month_year
