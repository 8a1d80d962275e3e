#include "factura/run/month_year_picker.h"

namespace factura {

std::array<int, 4> MonthYearPicker::yearButtons() const {
    std::array<int, 4> labels{};
    for (std::size_t i = 0; i < kYearSteps.size(); ++i) labels[i] = year() + kYearSteps[i];
    return labels;
}

}  // namespace factura
