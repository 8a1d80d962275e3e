#pragma once
// SELECTMESANIO: the billing period's calendar. The dialog only draws a MonthYearPicker
// and hands it the month and year buttons, the keys and the day clicks.
#include <QDialog>
#include <array>

#include "factura/run/month_year_picker.h"

class QLabel;
class QPushButton;

namespace factura {

class MonthYearDialog : public QDialog {
    Q_OBJECT
public:
    explicit MonthYearDialog(long received = 0, QWidget* parent = nullptr);

    // The clicked day once one was clicked, else the received date.
    long chosenDate() const { return chosen_; }
    const MonthYearPicker& picker() const { return picker_; }
    // Day cell 1..37 ("day<n>"), month button 1..12 ("month<n>"), year button by window
    // order 0..3 ("year<i>").
    QLabel* cell(int n) const { return cells_.at(n - 1); }
    QPushButton* monthButton(int n) const { return months_.at(n - 1); }
    QPushButton* yearButton(int i) const { return years_.at(i); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int key);
    void showState();

    MonthYearPicker picker_;
    long chosen_;
    std::array<QLabel*, sh::DatePicker::kCells> cells_{};
    std::array<QPushButton*, 12> months_{};
    std::array<QPushButton*, 4> years_{};
    QLabel* shownYear_ = nullptr;
};

// Shows the calendar on the month of RECEIVED (0: today) and returns the clicked day, or
// RECEIVED (today for 0) when the user leaves without clicking one.
long SELECTMESANIO(long RECEIVED = 0);

}  // namespace factura
