#pragma once
// What SELECTMESANIO adds, without a display, to the month grid of the shared date picker
// (range check, caption, marked day, month keys, day clicks): twelve month buttons and the
// year buttons around the shown year. The window (select_mes_anio.h) only draws this.
#include <array>

#include "shared/widgets/date_picker.h"

namespace factura::month_year {

// The year buttons in window order: shown year + 1, - 1, - 2, + 2.
inline constexpr std::array<int, 4> kYearSteps = {1, -1, -2, 2};

// The label of each year button, in window order.
std::array<int, 4> yearButtons(const sh::DatePicker& grid);
// A year button, or Page Up (-1) and Page Down (+1).
void shiftYear(sh::DatePicker& grid, int years);

}  // namespace factura::month_year
