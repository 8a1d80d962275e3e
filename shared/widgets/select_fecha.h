#pragma once
// SELECTFECHA: the small modal month calendar. The dialog only draws a DatePicker and
// hands it the user's keys, spin-box values and clicks.
#include <QDialog>
#include <array>

#include "shared/widgets/date_picker.h"

class QLabel;
class QSpinBox;

namespace sh {

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(long startDate = 0, QWidget* parent = nullptr);

    // The date to hand back: the clicked day once one was clicked, else the start date.
    long chosenDate() const { return chosen_; }
    const DatePicker& picker() const { return picker_; }
    // Day cell 1..37 (object name "day<n>").
    QLabel* cell(int n) const { return cells_.at(n - 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picker has no buttons: a day click confirms, Escape and a right click cancel.
    bool handleKey(int key);
    void showState();

    DatePicker picker_;
    long chosen_;
    std::array<QLabel*, DatePicker::kCells> cells_{};
    QSpinBox* month_ = nullptr;
    QSpinBox* year_ = nullptr;
};

// Shows the calendar on the month of START (0 or omitted: today) and returns the day
// number of the clicked day, or START when the user leaves without clicking one.
long SELECTFECHA(long START = 0);

}  // namespace sh
