// The window of report ticks shows its boxes inside itself, never one by one over the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "factura/reports/check_window.h"

namespace {

// Notes every check box that shows as a window of its own.
class LooseBoxes : public QObject {
public:
    // The filter is installed on the whole application so it sees the show event of every widget;
    // it is removed when this object is destroyed.
    LooseBoxes() { qApp->installEventFilter(this); }
    ~LooseBoxes() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    // Counts a check box only when it is shown as a top-level window. Returning false lets every
    // event continue as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QCheckBox*>(watched); box && box->isWindow()) ++count;
        return false;
    }
};

TEST(CheckWindow, BoxesShowInsideTheWindowAndAHiddenOneStaysHidden) {
    LooseBoxes loose;
    int shownInside = 0;
    bool hiddenStaysHidden = false;
    // The zero-delay timer fires once the window's event loop is running. It counts the visible
    // boxes of each visible dialog, checks the Oculto box, and rejects the dialog so that
    // runCheckWindow returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QDialog*>(w); window && window->isVisible()) {
                for (auto* box : window->findChildren<QCheckBox*>()) {
                    if (box->isVisible()) ++shownInside;
                    if (box->text() == "Oculto") hiddenStaysHidden = !box->isVisible();
                }
                window->reject();
            }
    });
    // Four boxes are given, the third with false as its second flag, so only three should show
    // inside the dialog.
    factura::reports::runCheckWindow("Reportes", "Elija:",
                                     {{"Uno", true, true, [](bool) {}},
                                      {"Dos", false, true, [](bool) {}},
                                      {"Oculto", false, false, [](bool) {}},
                                      {"Tres", true, true, [](bool) {}}},
                                     [] {}, [] { return true; });
    EXPECT_EQ(loose.count, 0);
    EXPECT_EQ(shownInside, 3);
    EXPECT_TRUE(hiddenStaysHidden);
}

}  // namespace
