#pragma once
// The one- and two-month calendar windows over the calendar logic: the period, the
// patient, a grid of day buttons per month, "Cancelar" and "Actualizar".
#include <memory>
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/sessions/calendar.h"

#include <QDialog>

class QToolButton;

namespace matriz::sessions {

void CALENDARIO(long sheet);
void CALENDARIODOBLE(long sheet);
// Asks for the month (from `period`) and opens the one-month calendar on it.
void WINPERIODOCALENDARIO(long period, long sheet);

class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the calendar's files and reads its ticks.
    explicit CalendarWindow(std::unique_ptr<Calendar> calendar, QWidget* parent = nullptr);

    Calendar& calendar() { return *calendar_; }
    // Button 1..37 of a grid.
    QToolButton* day(int grid, int button) const;

private:
    void showTick(int grid, int button);

    std::unique_ptr<Calendar> calendar_;
    std::vector<std::vector<QToolButton*>> buttons_;
};

}  // namespace matriz::sessions
