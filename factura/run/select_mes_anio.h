#pragma once
// SELECTMESANIO: the billing period's calendar. The dialog only draws the month grid
// and hands it the month and year buttons, the keys and the day clicks.
#include <array>

#include "factura/run/month_year_picker.h"
#include "shared/widgets/calendar_dialog.h"

class QLabel;
class QPushButton;

namespace factura {

class MonthYearDialog : public sh::CalendarDialog {
    Q_OBJECT
public:
    explicit MonthYearDialog(long received = 0, QWidget* parent = nullptr);

    const sh::DatePicker& picker() const { return picker_; }
    // Month button 1..12 ("month<n>"), year button by window order 0..3 ("year<i>").
    QPushButton* monthButton(int n) const { return months_.at(n - 1); }
    QPushButton* yearButton(int i) const { return years_.at(i); }

private:
    void showState() override;

    sh::DatePicker picker_;
    std::array<QPushButton*, 12> months_{};
    std::array<QPushButton*, 4> years_{};
    QLabel* shownYear_ = nullptr;
};

// Shows the calendar on the month of RECEIVED (0: today) and returns the clicked day, or
// RECEIVED (today for 0) when the user leaves without clicking one.
long SELECTMESANIO(long RECEIVED = 0);

}  // namespace factura
