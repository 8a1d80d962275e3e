#pragma once
// What the calendar windows share: the 37 day cells drawn from a DatePicker with its
// marked day, the month and year keys, a left click on a day that picks it and a right
// click or Escape that gives back the start date. Each window adds its own controls.
#include <QDialog>
#include <array>

#include "shared/widgets/date_picker.h"

class QLabel;

namespace sh {

class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    // The date to hand back: the clicked day once one was clicked, else the start date.
    long chosenDate() const { return picked_ ? chosen_ : grid_.cancel(); }
    // Day cell 1..37 (object name "day<n>").
    QLabel* cell(int n) const { return cells_.at(n - 1); }

protected:
    // `grid` may be a member of the derived window not built yet: it is used only later.
    CalendarDialog(DatePicker& grid, QWidget* parent);
    // Makes the day cells, for the derived window to place.
    void makeCells();
    // From here on the window takes the keys and the right click before any control.
    void watchChildren();
    // Draws the caption and the cells; a derived window draws its own controls too.
    virtual void showState();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int key);

    DatePicker& grid_;
    std::array<QLabel*, DatePicker::kCells> cells_{};
    long chosen_ = 0;
    bool picked_ = false;
};

}  // namespace sh
