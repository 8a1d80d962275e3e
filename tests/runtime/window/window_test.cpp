// The window base: procedure windows (modal call, start inside the frame, close check,
// ending from deep inside), popup menus, alerted keys, the wait cursor and notices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "runtime/window/key_alerts.h"
#include "runtime/window/notice_window.h"
#include "runtime/window/popup_menu.h"
#include "runtime/window/procedure_window.h"
#include "runtime/window/program_look.h"
#include "runtime/window/wait_cursor.h"

namespace {

// Builds the one QApplication on first use, on the offscreen platform unless another was chosen,
// so the tests need no display. argc and argv are static because QApplication keeps references to
// them for its whole life.
QApplication& app() {
    static int argc = 1;
    static char name[] = "runtime_window_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics may be gone by the time exit handlers run.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class Window : public ::testing::Test {
protected:
    // Widgets may be made only once a QApplication exists, so each window test makes sure of it
    // first.
    void SetUp() override { app(); }
};

// A procedure window that records its events.
class Probe : public rt::ProcedureWindow {
public:
    // Names of the calls the window base makes, in the order it makes them.
    std::vector<std::string> events;
    // What mayClose answers; a test sets it false to make close be refused.
    bool allowClose = true;
    // Runs from windowOpened, so a test can act on an open window before a modal call returns.
    std::function<void()> onOpen;

protected:
    void windowOpened() override {
        events.push_back("opened");
        if (onOpen) onOpen();
    }
    // Each check is logged, so a test can count how many close requests reached it.
    bool mayClose() override {
        events.push_back("close check");
        return allowClose;
    }
    void windowClosed() override { events.push_back("closed"); }
};

TEST_F(Window, ModalCallReturnsWhenTheWindowClosesAndHonoursTheCloseCheck) {
    Probe w;
    w.allowClose = false;
    w.onOpen = [&] {
        w.close();  // refused by the close check
        // The timer has w as its context and fires inside runModal's loop. By then allowClose is
        // true, so this second close goes through.
        QTimer::singleShot(0, &w, [&] {
            w.allowClose = true;
            w.close();
        });
    };
    w.runModal();
    EXPECT_TRUE(w.hasClosed());
    // One check for each close request, and closed only once.
    EXPECT_EQ(w.events, (std::vector<std::string>{"opened", "close check", "close check", "closed"}));
}

TEST_F(Window, EndWindowThrownInsideAStepClosesTheWindow) {
    Probe w;
    // guarded runs the step; the EndWindow it throws ends the window instead of escaping, and
    // runModal returns.
    w.onOpen = [&] { w.guarded([] { throw rt::EndWindow{}; }); };
    w.runModal();
    EXPECT_TRUE(w.hasClosed());
}

TEST_F(Window, FrameStartOpensNonModalInsideTheAreaAndDeletesOnClose) {
    QMdiArea area;
    area.show();
    QPointer<Probe> started;
    // startProcedure runs the procedure with area as the frame, so run puts the window in a
    // subwindow and returns without waiting.
    rt::startProcedure(&area, [&] {
        auto* w = new Probe;
        started = w;
        w->run();  // returns at once
    });
    ASSERT_TRUE(started);
    EXPECT_EQ(started->windowModality(), Qt::NonModal);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().front()->widget(), started.data());
    QApplication::processEvents();
    EXPECT_EQ(started->events, std::vector<std::string>{"opened"});
    area.subWindowList().front()->close();
    QApplication::processEvents();
    // Deferred deletions are not handled by processEvents, so they are sent by hand; the QPointer
    // then shows whether the window was deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(started.isNull());

    // A window that ends itself ("Salir") leaves no empty subwindow behind.
    rt::startProcedure(&area, [&] {
        started = new Probe;
        started->run();
    });
    QApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 1);
    // Closing the window itself rather than its subwindow must also remove the subwindow.
    started->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(started.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // A call made by a procedure (not by the frame) is modal again, and the window is gone
    // when the call returns.
    QPointer<Probe> called = new Probe;
    bool closed = false;
    called->onOpen = [&] {
        EXPECT_EQ(called->windowModality(), Qt::ApplicationModal);
        called->close();
        // hasClosed is read inside onOpen, while the window still exists; after run returns the
        // pointer is null.
        closed = called->hasClosed();
    };
    called->run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(called.isNull());
}

// Inside the frame a window opens with room for all it holds, whatever minimum it was made
// with, and its subwindow grows when a line it shows only at times appears.
TEST_F(Window, InsideTheFrameAWindowOpensWholeAndGrowsForALineShownLater) {
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    QLabel* status = nullptr;
    QPushButton* exit = nullptr;
    rt::startProcedure(&area, [&] {
        auto* w = new Probe;
        w->setMinimumWidth(560);
        auto* column = new QVBoxLayout(w);
        column->addWidget(new QLabel(QStringLiteral("Ubicación archivo de Importación"), w));
        status = new QLabel(QStringLiteral("Proceso Finalizado"), w);
        // Hidden at first, so the opening size leaves it out; showing it later must grow the
        // subwindow.
        status->hide();
        column->addWidget(status);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QPushButton(QStringLiteral("Importar"), w));
        exit = new QPushButton(QStringLiteral("Salir"), w);
        row->addWidget(exit);
        column->addLayout(row);
        w->run();
    });
    QApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().front();
    // A control is in sight when its whole rectangle, mapped into the subwindow, lies inside the
    // subwindow's content area.
    const auto inSight = [sub](QWidget* control) {
        return sub->contentsRect().contains(QRect(control->mapTo(sub, QPoint(0, 0)), control->size()));
    };
    EXPECT_TRUE(inSight(exit)) << "opens at " << sub->width() << " px";
    // The height before the hidden label appears, to compare with the height after.
    const int tall = sub->height();
    status->show();
    QApplication::processEvents();
    EXPECT_GT(sub->height(), tall);
    EXPECT_TRUE(inSight(status));
    EXPECT_TRUE(inSight(exit));
    // The button keeps at least its preferred height, so the row is not squeezed to make room.
    EXPECT_GE(exit->height(), exit->sizeHint().height());
    sub->close();
    QApplication::processEvents();
}

// What a window keeps lives as long as the window, whether the frame started it and the
// procedure has long returned, or a caller waited for it; its controls go first.
TEST_F(Window, WhatAWindowKeepsOutlivesItsProcedureAndDiesAfterItsControls) {
    // Its destructor logs whether the button still exists. The QPointer turns null once the button
    // is deleted, so the last log line tells which of the two went first.
    struct Held {
        std::vector<std::string>& log;
        QPointer<QPushButton> button;
        ~Held() { log.push_back(button ? "held, button still there" : "held, after the button"); }
    };
    QMdiArea area;
    area.show();
    for (bool fromFrame : {true, false}) {
        SCOPED_TRACE(fromFrame ? "started by the frame" : "called");
        std::vector<std::string> log;
        QPointer<rt::ProcedureWindow> window;
        const auto procedure = [&] {
            window = new Probe;
            auto* button = new QPushButton("Contar", window);
            // keep builds a Held owned by the window and returns a reference to it; the click
            // handler below holds that reference and has window as its context.
            Held& held = window->keep<Held>(log, button);
            QObject::connect(button, &QPushButton::clicked, window, [&held] { held.log.push_back("clicked"); });
            // For a called window the click and the close are queued, since run does not return
            // until the window has closed.
            if (!fromFrame) QTimer::singleShot(0, button, [button, &log] {
                button->click();
                log.push_back("closing");
                button->window()->close();
            });
            window->run();
        };
        if (fromFrame) {
            rt::startProcedure(&area, procedure);
            ASSERT_TRUE(window);
            // Started by the frame, the procedure has already returned, yet the click must still
            // reach the kept Held.
            window->findChild<QPushButton*>()->click();
            area.closeAllSubWindows();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            procedure();
        }
        // In both cases the window is gone by now, the click came first, and the Held was
        // destroyed after the button.
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(log.front(), "clicked");
        EXPECT_EQ(log.back(), "held, after the button");
    }
}

// The toolkit's logo never stands for the system, and a window the system leaves without
// a caption shows none rather than the program file's name.
TEST_F(Window, ProgramLookGivesTheSystemsIconAndLeavesUntitledWindowsBlank) {
    // The application icon is saved so it can be put back, since ProgramLook changes it for the
    // whole application.
    const QIcon before = QApplication::windowIcon();
    {
        // While the look exists, a shown top-level window without a caption, a message box
        // included, gets a single blank instead of an empty title, and a titled one keeps its own.
        const rt::ProgramLook look;
        EXPECT_FALSE(QApplication::windowIcon().isNull());
        EXPECT_NE(QApplication::windowIcon().cacheKey(), before.cacheKey());
        Probe untitled, titled;
        titled.setWindowTitle("Pacientes Facturados");
        QMessageBox box;
        for (QWidget* w : std::initializer_list<QWidget*>{&untitled, &titled, &box}) w->show();
        EXPECT_EQ(untitled.windowTitle(), " ");
        EXPECT_EQ(box.windowTitle(), " ");
        EXPECT_EQ(titled.windowTitle(), "Pacientes Facturados");
        // Inside the frame the subwindow draws the widget's own (empty) caption.
        QMdiArea area;
        area.show();
        auto* inside = new Probe;
        area.addSubWindow(inside)->show();
        // A subwindow's widget keeps its empty title.
        EXPECT_EQ(inside->windowTitle(), "");
    }
    // Put back by hand before the last check, so the new window shows only that the caption rule
    // ended with the look.
    QApplication::setWindowIcon(before);
    Probe after;
    after.show();
    EXPECT_EQ(after.windowTitle(), "") << "the look ends with its owner";
}

TEST_F(Window, EnterInAnEntryPressesTheDefaultButtonButAMemoKeepsIt) {
    Probe w;
    auto* entry = new QLineEdit(&w);
    auto* memo = new QPlainTextEdit(&w);
    auto* other = new QPushButton("Cancelar", &w);
    auto* ok = new QPushButton("Aceptar", &w);
    ok->setDefault(true);
    int pressed = 0, otherPressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherPressed; });
    w.show();
    // Return and keypad Enter both carry \r as text; keypad Enter also carries KeypadModifier, as
    // a real keypad key would.
    auto enter = [](QWidget* target, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, "\r");
        QApplication::sendEvent(target, &press);
    };
    entry->setText("abc");
    // Both keys in the entry press the default button and leave the entry's text alone.
    enter(entry, Qt::Key_Return);
    enter(entry, Qt::Key_Enter);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(entry->text(), "abc");
    // In a multi-line editor Return types a newline, and the default button is not pressed.
    enter(memo, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(memo->toPlainText(), "\n");
    // A disabled default button is not pressed, and Enter does not fall through to another button.
    ok->setEnabled(false);
    enter(entry, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(otherPressed, 0);
}

// Items are split at |, and - alone is a separator. A leading ~ greys the item and is dropped from
// its text, a trailing | adds no item, and an empty text gives no items.
TEST(MenuText, ItemsSeparatorsAndGreyedItems) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, bool, bool>> items;  // text, enabled, separator
    } cases[] = {
        {"&Agregar|&Cambiar|&Borrar|-|&Seleccionar",
         {{"&Agregar", true, false},
          {"&Cambiar", true, false},
          {"&Borrar", true, false},
          {"", false, true},
          {"&Seleccionar", true, false}}},
        {"&Agregar|~&Cambiar|~&Borrar|-|~&Seleccionar",
         {{"&Agregar", true, false},
          {"&Cambiar", false, false},
          {"&Borrar", false, false},
          {"", false, true},
          {"&Seleccionar", false, false}}},
        {"Agregar|Cambiar|-|~",
         {{"Agregar", true, false}, {"Cambiar", true, false}, {"", false, true}, {"", false, false}}},
        {"Uno|", {{"Uno", true, false}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto items = rt::parseMenuText(c.text);
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, std::get<0>(c.items[i]));
            EXPECT_EQ(items[i].enabled, std::get<1>(c.items[i]));
            EXPECT_EQ(items[i].separator, std::get<2>(c.items[i]));
        }
    }
}

TEST_F(Window, PopupAnswererReplacesTheMenu) {
    std::size_t seen = 0;
    // The answerer gets the parsed items, the separator among them, and the number it returns is
    // the choice, in place of a shown menu.
    rt::setPopupAnswerer([&](const std::vector<rt::MenuItem>& items) {
        seen = items.size();
        return 3;
    });
    EXPECT_EQ(rt::popupMenu("A|B|-|C", QPoint(0, 0)), 3);
    EXPECT_EQ(seen, 4u);
    // The answerer is global, so it is cleared for the tests that follow.
    rt::setPopupAnswerer({});
}

TEST_F(Window, AlertedKeysReachTheHandlerInsteadOfTheControl) {
    QLineEdit edit;
    std::vector<std::pair<int, QString>> got;
    // KeyAlerts watches the entry's key presses; an alerted key goes to the handler with its text
    // and never reaches the entry.
    rt::KeyAlerts alerts(&edit, [&](QKeyCombination k, const QString& t) { got.emplace_back(k.toCombined(), t); });
    alerts.alert(QKeyCombination(Qt::Key_Insert));
    alerts.alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(&edit, &e);
    };
    press(Qt::Key_A, Qt::NoModifier, "a");  // not alerted yet: the entry types it
    press(Qt::Key_Insert, Qt::NoModifier, "");
    // Keypad Enter with Ctrl matches the Ctrl+Return alert.
    press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\r");  // keypad Enter is Enter
    // From here any key that types text is alerted, which is why b never reaches the entry.
    alerts.alertTyping();
    press(Qt::Key_B, Qt::NoModifier, "b");
    press(Qt::Key_C, Qt::ControlModifier, "\x03");  // Ctrl+C types nothing alerted
    EXPECT_EQ(edit.text(), "a");
    // Three calls: Insert, Ctrl+Return and the typed b. The a came before any alert, and Ctrl+C
    // matched neither.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, QKeyCombination(Qt::Key_Insert).toCombined());
    EXPECT_EQ(got[1].first, QKeyCombination(Qt::ControlModifier, Qt::Key_Return).toCombined());
    EXPECT_EQ(got[2].second, "b");
}

TEST_F(Window, WaitCursorShowsForItsScope) {
    // WaitCursors nest and count their depth; the wait cursor stays while any one of them lives
    // and goes with the last.
    EXPECT_EQ(rt::WaitCursor::depth(), 0);
    {
        rt::WaitCursor outer;
        rt::WaitCursor inner;
        EXPECT_EQ(rt::WaitCursor::depth(), 2);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(rt::WaitCursor::depth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Window, NoticeClosesOnItsTimerOrOnAClick) {
    // A | in the text breaks the line. The second argument sets a timer that closes the notice by
    // itself, and a timed notice shows no click hint.
    rt::NoticeWindow timed("GENERANDO|PLANILLAS", 1);
    EXPECT_EQ(timed.text(), "GENERANDO\nPLANILLAS");
    // exec runs until the timer accepts the dialog.
    EXPECT_EQ(timed.exec(), QDialog::Accepted);  // returns on the timer
    EXPECT_EQ(timed.clickHint(), nullptr) << "it closes by itself";

    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
    } clicks[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                  {QEvent::MouseButtonPress, Qt::RightButton},
                  {QEvent::MouseButtonDblClick, Qt::LeftButton}};
    for (const auto& c : clicks) {
        rt::NoticeWindow n("AVISO", 0);  // no timer: only the click ends it, and it says so
        // Queued so it runs once exec's loop has shown the notice; a left press, a right press or
        // a double click each accept it.
        QTimer::singleShot(0, &n, [&] {
            EXPECT_TRUE(n.clickHint() && n.clickHint()->isVisible());
            QMouseEvent e(c.type, QPointF(5, 5), n.mapToGlobal(QPointF(5, 5)), c.button, c.button, Qt::NoModifier);
            QApplication::sendEvent(&n, &e);
        });
        EXPECT_EQ(n.exec(), QDialog::Accepted);
    }
}

// No key ends a notice, Escape included; a notice that ignores clicks waits for its timer.
TEST_F(Window, NoKeyClosesANoticeAndOneThatIgnoresClicksWaitsForItsTimer) {
    struct Case {
        const char* name;
        bool ignoreClicks;
        QEvent::Type type;
        Qt::MouseButton button;  // NoButton: the Escape key
    } cases[] = {
        {"Escape", false, QEvent::KeyPress, Qt::NoButton},
        {"Escape, clicks ignored", true, QEvent::KeyPress, Qt::NoButton},
        {"left click, clicks ignored", true, QEvent::MouseButtonPress, Qt::LeftButton},
        {"right click, clicks ignored", true, QEvent::MouseButtonPress, Qt::RightButton},
        {"double click, clicks ignored", true, QEvent::MouseButtonDblClick, Qt::LeftButton},
    };
    for (const auto& c : cases) {
        // The timer lets exec end even when nothing else closes the notice.
        rt::NoticeWindow n("AVISO", 20);
        if (c.ignoreClicks) n.ignoreClicks();
        bool openAfter = false;
        QTimer::singleShot(0, &n, [&] {
            if (c.type == QEvent::KeyPress) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&n, &e);
            } else {
                QMouseEvent e(c.type, QPointF(5, 5), n.mapToGlobal(QPointF(5, 5)), c.button, c.button, Qt::NoModifier);
                QApplication::sendEvent(&n, &e);
            }
            // Read right after the event and before exec returns, to show that the key or click
            // left the notice open.
            openAfter = n.isVisible();
        });
        EXPECT_EQ(n.exec(), QDialog::Accepted) << c.name;  // the timer's end
        EXPECT_TRUE(openAfter) << c.name;
    }
}

}  // namespace
