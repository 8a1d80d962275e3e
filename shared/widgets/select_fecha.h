#pragma once
// SELECTFECHA: the small modal month calendar. The dialog only draws a DatePicker and
// hands it the user's keys, spin-box values and clicks.
#include "shared/widgets/calendar_dialog.h"
#include "shared/widgets/date_picker.h"

class QSpinBox;

namespace sh {

// The picker has no buttons: a day click confirms, Escape and a right click cancel.
class DatePickerDialog : public CalendarDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(long startDate = 0, QWidget* parent = nullptr);

    const DatePicker& picker() const { return picker_; }

private:
    void showState() override;

    DatePicker picker_;
    QSpinBox* month_ = nullptr;
    QSpinBox* year_ = nullptr;
};

// Shows the calendar on the month of START (0 or omitted: today) and returns the day
// number of the clicked day, or START when the user leaves without clicking one.
long SELECTFECHA(long START = 0);

}  // namespace sh
