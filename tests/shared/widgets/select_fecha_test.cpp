/*
 * Drives the modal date picker behind SELECTFECHA from inside its own event loop. The fixture
 * polls for the active modal DatePickerDialog and runs a test's actions on it. A watchdog rejects
 * any picker still open after five seconds, so the blocking call returns. Each test then checks
 * the day SELECTFECHA returned against what the actions read off the dialog, such as its caption
 * and marked cell. Mouse and key presses go straight to widgets through QApplication::sendEvent,
 * so they are handled at once rather than queued. A last test builds a picker directly under a
 * Spanish default locale.
 */
#include "shared/widgets/select_fecha.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "qt_app.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/values/date.h"

namespace {

using sh::DatePickerDialog;

// Delivers a press of the given button at the widget's centre, with the global position
// mapToGlobal gives for it; sendEvent handles it synchronously, so its effect is visible on the
// next line.
void press(QWidget* w, Qt::MouseButton button) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A key press with no modifiers and no matching release.
void key(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SelectFecha : public ::testing::Test {
protected:
    void SetUp() override {
        // The QApplication must exist before any QTimer or dialog is made.
        widgets_test::qtApp();
        // A picker the test failed to close is closed here, so that the run goes on.
        watchdog.setSingleShot(true);
        watchdog.setInterval(5000);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            // Only a DatePickerDialog counts: done(Rejected) ends its modal loop as a cancel
            // would, so the failure is recorded and the test does not hang.
            if (auto* d = qobject_cast<DatePickerDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the picker was still open";
                d->done(QDialog::Rejected);
            }
        });
    }

    // Acts on the picker once it is up, from inside its own event loop.
    void whenPickerShows(std::function<void(DatePickerDialog&)> act) {
        // Each call restarts the five-second watchdog, so in a loop every picker gets its own full
        // interval.
        watchdog.start();
        // The polling function holds a shared_ptr to itself so each rescheduled copy can schedule
        // the next; clearing it once the picker is found drops that self-reference and ends the
        // cycle.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [act, poll] {
            if (auto* d = qobject_cast<DatePickerDialog*>(QApplication::activeModalWidget())) {
                act(*d);
                *poll = nullptr;
            } else {
                // Not up yet: try again in 5 ms with a copy of the stored function.
                QTimer::singleShot(5, *poll);
            }
        };
        // A zero delay runs the first poll on the next pass of an event loop, which is the
        // picker's modal loop once SELECTFECHA is called.
        QTimer::singleShot(0, *poll);
    }

    QTimer watchdog;
    rt::ScriptedMessages script;
    rt::ScopedMessageService use{script};
};

// The grid starts on Sunday and counts cells from 1, so with 1 March 2010 on a Monday the 1st is
// cell 2 and day n is cell n + 1.
TEST_F(SelectFecha, ClickingADayReturnsItsDayNumber) {
    QString caption, marked;
    whenPickerShows([&](DatePickerDialog& d) {
        caption = d.windowTitle();
        // The picker marks the start date's cell, here the 20th.
        marked = d.cell(d.picker().markedCell())->text();
        press(d.cell(6), Qt::LeftButton);  // 1 March 2010 is a Monday: the 5th is cell 6
    });
    // SELECTFECHA blocks until the picker closes, so the captured values are filled in before the
    // expectations below run.
    EXPECT_EQ(sh::SELECTFECHA(rt::date(2010, 3, 20)), rt::date(2010, 3, 5));
    EXPECT_EQ(caption, "March 2010");
    EXPECT_EQ(marked, "20");
}

TEST_F(SelectFecha, KeysMoveTheMonthEvenFromTheSpinBoxes) {
    QString caption;
    int monthShown = 0;
    whenPickerShows([&](DatePickerDialog& d) {
        auto* spin = d.findChild<QSpinBox*>();
        if (!spin) {
            ADD_FAILURE() << "no spin box";
            return d.reject();
        }
        key(spin, Qt::Key_Down);  // the window's key, not the spin box's step
        // Between them Key_Down and Key_PageDown move the picker thirteen months, from December
        // 2010 to January 2012; monthShown checks that the month spin box followed.
        key(&d, Qt::Key_PageDown);
        caption = d.windowTitle();
        monthShown = spin->value();
        press(d.cell(1), Qt::LeftButton);  // blank: nothing happens
        press(d.cell(4), Qt::LeftButton);  // 1 January 2012 is a Sunday: the 4th
    });
    EXPECT_EQ(sh::SELECTFECHA(rt::date(2010, 12, 1)), rt::date(2012, 1, 4));
    EXPECT_EQ(caption, "January 2012");
    EXPECT_EQ(monthShown, 1);
}

TEST_F(SelectFecha, SpinBoxesWrapTheMonthAndHoldTheYear) {
    whenPickerShows([&](DatePickerDialog& d) {
        // The first spin box found is taken as the month, the second as the year.
        auto spins = d.findChildren<QSpinBox*>();
        if (spins.size() != 2) {
            ADD_FAILURE() << "expected the month and the year spin boxes";
            return d.reject();
        }
        QSpinBox* month = spins[0];
        QSpinBox* year = spins[1];
        month->stepUp();  // December past 12: January of 2099 + 1, held at 2099
        EXPECT_EQ(d.windowTitle(), "January 2099");
        EXPECT_EQ(month->value(), 1);
        EXPECT_EQ(year->value(), 2099);
        // Setting the year alone keeps January and retitles the window at once.
        year->setValue(2000);
        EXPECT_EQ(d.windowTitle(), "January 2000");
        d.reject();
    });
    sh::SELECTFECHA(rt::date(2099, 12, 1));
    // script records each message shown during the run, and exactly one must have come up.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().title, "Date Out Of Range");
}

TEST_F(SelectFecha, EscapeRightClickAndCloseReturnTheStartDate) {
    const long start = rt::date(2010, 3, 20);
    // Each way ends the picker without choosing a day; the third moves the selection with
    // Key_Right first, and the start date still comes back.
    const std::function<void(DatePickerDialog&)> ways[] = {
        [](DatePickerDialog& d) { key(d.cell(10), Qt::Key_Escape); },
        [](DatePickerDialog& d) { press(d.cell(10), Qt::RightButton); },
        [](DatePickerDialog& d) {
            key(&d, Qt::Key_Right);
            d.close();
        },
    };
    // One picker per way, each with its own poll and watchdog restart.
    for (const auto& way : ways) {
        whenPickerShows(way);
        EXPECT_EQ(sh::SELECTFECHA(start), start);
    }
    // Omitted, the start date is today.
    whenPickerShows([](DatePickerDialog& d) { key(&d, Qt::Key_Escape); });
    EXPECT_EQ(sh::SELECTFECHA(), rt::today());
}

// The picker speaks English whatever the machine's language: a clerk's Spanish one too.
TEST_F(SelectFecha, MonthsAndDaysAreNamedInEnglishUnderASpanishMachine) {
    // A default-constructed QLocale copies the current default for the restore at the end; EXPECT
    // failures do not return early, so that restore always runs.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Built directly and never executed: the constructor alone must set the labels and the title.
    DatePickerDialog d(rt::date(2026, 12, 13));
    QStringList labels;
    // Labels named "day…" are the day cells and hold numbers; the rest must include the weekday
    // initials and the Month and Year labels.
    for (auto* l : d.findChildren<QLabel*>())
        if (!l->objectName().startsWith("day")) labels << l->text();
    for (const char* name : {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Month", "Year"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(d.windowTitle(), "December 2026");
    QLocale::setDefault(before);
}

}  // namespace
