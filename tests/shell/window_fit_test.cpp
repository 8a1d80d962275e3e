// Every window the menu and the other windows start fits a laptop's screen of 1366 x 768:
// each registered procedure is started in a frame of that size, and every window it opens,
// inside the frame or over it, must lie in sight with its buttons whole and in view.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "companions/global/logon.h"
#include "records/globals.h"
#include "records/users.h"
#include "shared/files/checkopen.h"
#include "runtime/window/procedure_window.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_view.h"
#include "shared/procedures/procedure_registry.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/menu_table.h"
#include "shell/frame/shell_procedures.h"
#include "shell_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr QSize kLaptop(1366, 768);

// What is wrong with one window, or nothing.
std::vector<std::string> faultsOf(QWidget* window, const QRect& room) {
    std::vector<std::string> faults;
    QWidget* placed = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) placed = sub;
    const QRect at = placed->isWindow() ? placed->frameGeometry() : placed->geometry();
    if (at.width() > room.width() || at.height() > room.height())
        faults.push_back("is " + std::to_string(at.width()) + "x" + std::to_string(at.height()));
    else if (!room.contains(at))
        faults.push_back("opens partly outside its room");
    const QRect shown = window->rect();
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        // A button inside a scrolling part can be scrolled to.
        bool scrolls = false;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(b))
                scrolls = true;
        const std::string name = "button \"" + b->text().toStdString() + "\"";
        if (!scrolls && !shown.contains(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
            faults.push_back(name + " is out of sight");
        // Room for its text (and its icon) inside the button's frame.
        QString text = b->text();
        text.remove('&');
        const int needed = b->fontMetrics().horizontalAdvance(text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 4;
        if (b->width() < needed) faults.push_back(name + " is cut");
    }
    return faults;
}

class WindowFit : public shell_test::ShellFixture {
protected:
    WindowFit() : startedIn(std::filesystem::current_path()) {
        // Some procedures keep files beside the program: in the station's folder here.
        std::filesystem::current_path(programFolder());
        addCentre(12, "CENTRO DE PRUEBA");
        GLO::Cuenta = 12;
        logOnHoldingEveryDoor();
        sh::registerAllProcedures(registry, state, host, programFolder() / "tarvio.ini");
    }

    // The windows that ask for a right open for a user who holds them all.
    static void logOnHoldingEveryDoor() {
        const auto& U = rec::User_();
        const auto& A = rec::Access_();
        auto& users = rt::fileOf(U);
        auto& access = rt::fileOf(A);
        sh::OpenFiles open{&users, &access};
        users.rec().clear();
        users.rec().set(U.NO, 1);
        users.rec().set(U.LNAME, "ADMINISTRADOR");
        ASSERT_EQ(users.add(), 0);
        for (short door = 1; door <= 40; ++door) {
            access.rec().clear();
            access.rec().set(A.USERNO, 1);
            access.rec().set(A.DOORNO, door);
            ASSERT_EQ(access.add(), 0);
        }
        glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"ADMINISTRADOR", ""}; });
        Logon_();
    }

    // Measures, then closes, whatever window stands over the frame now.
    void closeWhatIsOver(const std::string& procedure) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == frame.get() || !w->isVisible() || w->inherits("QMenu") || w->inherits("QToolTip") ||
                w->windowType() == Qt::ToolTip)
                continue;
            check(procedure, w, QRect(QPoint(0, 0), kLaptop));
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        }
    }

    void check(const std::string& procedure, QWidget* w, const QRect& room) {
        const std::string title = w->windowTitle().toStdString();
        if (!checked.insert(procedure + "/" + title).second) return;
        for (const std::string& fault : faultsOf(w, room)) faults.push_back(procedure + " \"" + title + "\": " + fault);
        ++windows;
        if (qEnvironmentVariableIsSet("WINDOW_FIT_LIST"))
            std::printf("%s \"%s\" %dx%d\n", procedure.c_str(), title.c_str(), w->width(), w->height());
    }

    ~WindowFit() override { std::filesystem::current_path(startedIn); }

    std::filesystem::path startedIn;
    sh::ProcedureRegistry registry;
    std::unique_ptr<sh::FrameWindow> frame =
        std::make_unique<sh::FrameWindow>(sh::mainMenu("HC"), sh::toolbarButtons(), registry, sh::FrameHooks{});
    std::set<std::string> checked;
    std::vector<std::string> faults;
    int windows = 0;
};

TEST_F(WindowFit, EveryRegisteredWindowFitsALaptopScreenWithItsButtonsInSight) {
    frame->resize(kLaptop);
    frame->show();
    QApplication::processEvents();
    for (const std::string& name : registry.names()) {
        SCOPED_TRACE(name);
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, [&] { closeWhatIsOver(name); });
        watcher.start();
        // A form is opened to add a record, the way its list calls it.
        GlobalRequest = name.starts_with("UP") ? long(glo::InsertRecord) : 0L;
        try {
            rt::startProcedure(frame->area(), [&] { registry.invoke(name); });
            QApplication::processEvents();
            for (QMdiSubWindow* sub : frame->area()->subWindowList()) {
                if (!sub->widget()) continue;
                check(name, sub->widget(), frame->area()->viewport()->rect());
                // The form a list adds through opens over the frame and is measured there.
                if (auto* list = qobject_cast<sh::browse::BrowseView*>(sub->widget())) {
                    QPushButton* insert = list->button(sh::browse::Button::Insert);
                    if (insert->isVisible() && insert->isEnabled()) insert->click();
                }
            }
        } catch (...) {
            // A procedure that ends the program or its run opens no window to measure.
        }
        watcher.stop();
        frame->area()->closeAllSubWindows();
        closeWhatIsOver(name);
        QApplication::processEvents();
    }
    EXPECT_GT(windows, 20) << "the procedures opened their windows";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
