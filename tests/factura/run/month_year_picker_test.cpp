// The billing period's calendar: its logic without a display, then its window offscreen.
#include "factura/run/month_year_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "factura/run/select_mes_anio.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/values/date.h"

namespace {

using sh::DatePicker;
namespace month_year = factura::month_year;

// While `use` is alive, the messages that the picker code shows are captured in `script`, so tests
// read them through shown() and last() and no real box appears.
class MonthYear : public ::testing::Test {
protected:
    rt::ScriptedMessages script;
    rt::ScopedMessageService use{script};
};

// Starting from 10 December 2024, nextMonth carries the year forward to January 2025 and
// previousMonth carries it back. setMonth changes only the month, so the shown year stays 2024.
// None of these moves shows a message.
TEST_F(MonthYear, MonthKeysWrapIntoTheNextAndThePreviousYear) {
    DatePicker p(rt::date(2024, 12, 10));
    p.nextMonth();
    EXPECT_EQ(p.caption(), "January 2025");
    p.previousMonth();
    EXPECT_EQ(p.caption(), "December 2024");
    p.setMonth(3);
    EXPECT_EQ(p.caption(), "March 2024");
    EXPECT_TRUE(script.shown().empty());
}

// Each shift that would leave 1801 to 2099 is clamped and warns. 2098 plus 2 would be 2100 and is
// held at 2099. 2099 plus 1 is also held at 2099 and still warns. 1802 minus 2 would be 1800 and
// is held at 1801, with the "before" text.
TEST_F(MonthYear, YearsOutsideTheCalendarAreBroughtBackWithTheRangeMessage) {
    const struct {
        int from, step, shown;
        const char* text;
    } cases[] = {
        {2098, 2, 2099, "You cannot use the calendar for|dates after the year 2099"},
        {2099, 1, 2099, "You cannot use the calendar for|dates after the year 2099"},
        {1802, -2, 1801, "You cannot use the calendar for|dates before the year 1801"},
    };
    // `script` keeps every message from earlier cases, so last() is the one that was just shown.
    for (const auto& c : cases) {
        DatePicker p(rt::date(c.from, 6, 1));
        month_year::shiftYear(p, c.step);
        EXPECT_EQ(p.year(), c.shown);
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.last().title, "Date Out Of Range");
        EXPECT_EQ(script.last().text, c.text);
    }
}

// The four buttons hold the shown year plus one, minus one, minus two and plus two: 2025, 2023,
// 2022 and 2026 for 2024. After shifting back one year, all four move down by one.
TEST_F(MonthYear, YearButtonsFollowTheShownYear) {
    DatePicker p(rt::date(2024, 5, 1));
    EXPECT_EQ(month_year::yearButtons(p), (std::array<int, 4>{2025, 2023, 2022, 2026}));
    month_year::shiftYear(p, -1);  // Page Up
    EXPECT_EQ(month_year::yearButtons(p), (std::array<int, 4>{2024, 2022, 2021, 2025}));
}

TEST_F(MonthYear, DaysCellsAndTheirClicks) {
    // January 2011: 31 days from a Saturday fill cell 37; cells 1 to 6 stay empty.
    DatePicker p(rt::date(2011, 1, 15));
    EXPECT_EQ(p.cellDay(37), 31);
    for (int cell = 1; cell <= 6; ++cell) EXPECT_EQ(p.pick(cell), std::nullopt) << cell;
    // The marked cell is the received date's cell. With day 1 in cell 7, the 15th falls in cell
    // 21.
    EXPECT_EQ(p.cellDay(p.markedCell()), 15);
    // 15 March 2024 is the day clicked in the shown March 2024.
    month_year::shiftYear(p, 13);
    p.setMonth(3);
    const int cell = p.markedCell();
    ASSERT_GT(cell, 0);
    EXPECT_EQ(p.pick(cell), rt::date(2024, 3, 15));
    EXPECT_EQ(p.cancel(), rt::date(2011, 1, 15));
}

TEST_F(MonthYear, ZeroMeansToday) {
    // A date of 0 stands for today, both for the cancel value and for the marked day.
    DatePicker p(0);
    EXPECT_EQ(p.cancel(), rt::today());
    EXPECT_EQ(p.cellDay(p.markedCell()), rt::dayOf(rt::today()));
}

// sendEvent delivers the key press synchronously to the widget, so no event loop has to run.
void key(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Only a press is sent, with no release, at the widget's centre. The tests expect the press alone
// to act.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(MonthYear, TheWindowDrawsThePickerAndHandsBackTheClickedDay) {
    factura::MonthYearDialog d(rt::date(2024, 12, 10));
    d.show();
    EXPECT_EQ(d.windowTitle(), "December 2024");
    EXPECT_EQ(d.monthButton(1)->text(), "Jan");
    EXPECT_EQ(d.monthButton(12)->text(), "Dec");
    QStringList labels;
    for (auto* l : d.findChildren<QLabel*>()) labels << l->text();
    for (const char* name : {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Month"}) EXPECT_TRUE(labels.contains(name)) << name;
    // Right arrow goes from December 2024 to January 2025. Year button 0 then shows 2026, the
    // shown year plus one.
    key(&d, Qt::Key_Right);
    EXPECT_EQ(d.windowTitle(), "January 2025");
    EXPECT_EQ(d.yearButton(0)->text(), "2026");
    d.monthButton(3)->click();
    d.yearButton(1)->click();  // one year back
    EXPECT_EQ(d.windowTitle(), "March 2024");
    // 1 March 2024 is a Friday, so day 1 sits in cell 6 and the 15th in cell 20. A click on an
    // empty cell leaves the dialog open.
    click(d.cell(1));  // 1 March 2024 is a Friday: cell 1 is empty
    EXPECT_TRUE(d.isVisible());
    click(d.cell(20));  // Friday the 15th
    EXPECT_EQ(d.chosenDate(), rt::date(2024, 3, 15));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(MonthYear, EscapeOrTheRightButtonGiveBackTheReceivedDate) {
    for (bool escape : {true, false}) {
        factura::MonthYearDialog d(rt::date(2024, 12, 10));
        d.show();
        // PageDown first moves the shown page. Escape or a right click still rejects the dialog,
        // and chosenDate stays the received date.
        key(&d, Qt::Key_PageDown);
        escape ? key(&d, Qt::Key_Escape) : click(d.cell(10), Qt::RightButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.chosenDate(), rt::date(2024, 12, 10));
    }
}

}  // namespace
