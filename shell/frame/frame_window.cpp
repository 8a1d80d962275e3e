/*
 * Builds the main frame from the menu table and the toolbar list. It dispatches each chosen entry
 * by its How to a procedure, an outside program or a standard action. A one-second timer keeps the
 * caption fresh through the caption hook. A user close is handed to the closeRequested hook and
 * refused; closeForGood() sets closing_ so that the close that follows is accepted.
 */
#include "shell/frame/frame_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "runtime/window/procedure_window.h"

namespace sh {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void WallpaperArea::setWallpaper(const QString& file) {
    picture_ = QPixmap(file);  // a missing picture leaves the plain background
    // Repaints at once, so a new or missing picture shows without waiting for another event.
    viewport()->update();
}

void WallpaperArea::paintEvent(QPaintEvent* event) {
    // The area's own background is painted first. The picture then covers the whole viewport,
    // stretched to it without keeping proportions.
    QMdiArea::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(viewport());
    painter.drawPixmap(viewport()->rect(), picture_);
}

FrameWindow::FrameWindow(const std::vector<MenuEntry>& menu, const std::vector<ToolbarButton>& toolbar,
                         const ProcedureRegistry& procedures, FrameHooks hooks)
    : procedures_(procedures), hooks_(std::move(hooks)), area_(new WallpaperArea(this)) {
    setWindowTitle(QStringLiteral("Sistema Nefrología"));
    setCentralWidget(area_);
    statusBar();  // where an entry tells what it takes

    // Menus and sub-menus are made the first time the table names them, so the table's
    // order is the order on screen.
    std::map<std::vector<std::string>, QMenu*> menus;
    // Recursive: a path such as {"Generales / ", "6. Utilidades"} finds or makes its parent menu
    // first, then itself. The map makes each menu once.
    std::function<QMenu*(const std::vector<std::string>&)> menuAt = [&](const std::vector<std::string>& path) {
        auto it = menus.find(path);
        if (it != menus.end()) return it->second;
        // A one-name path has no parent and goes on the menu bar.
        std::vector<std::string> parent(path.begin(), path.end() - 1);
        QMenu* m = parent.empty() ? menuBar()->addMenu(qs(path.back())) : menuAt(parent)->addMenu(qs(path.back()));
        m->setSeparatorsCollapsible(false);  // some menus begin or end with a separator
        menus[path] = m;
        return m;
    };
    for (const MenuEntry& entry : menu) {
        if (entry.how == How::Separator) {
            menuAt(entry.path)->addSeparator();
            continue;
        }
        // An entry with no path becomes an action on the bar itself.
        QAction* action = entry.path.empty() ? menuBar()->addAction(qs(entry.caption))
                                             : menuAt(entry.path)->addAction(qs(entry.caption));
        if (!entry.statusTip.empty()) action->setStatusTip(qs(entry.statusTip));
        // The entry is captured by value, so the action does not depend on the table vector after
        // construction.
        connect(action, &QAction::triggered, this, [this, entry] { choose(entry); });
    }

    QToolBar* bar = addToolBar(QStringLiteral("Herramientas"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    for (const ToolbarButton& button : toolbar) {
        QAction* action = bar->addAction(qs(button.caption));
        // Copied out of the button so that the connection holds its own name.
        std::string procedure = button.procedure;
        connect(action, &QAction::triggered, this, [this, procedure] { start(procedure); });
    }

    // Configured here, but it only runs once startTimer() is called.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &FrameWindow::refreshCaption);
}

void FrameWindow::setWallpaper(const std::string& file) { area_->setWallpaper(qs(file)); }

void FrameWindow::startTimer() { timer_.start(); }

void FrameWindow::refreshCaption() {
    if (!hooks_.caption) return;
    if (auto caption = hooks_.caption()) setWindowTitle(qs(*caption));
}

void FrameWindow::choose(const MenuEntry& entry) {
    switch (entry.how) {
    case How::Start: start(entry.target); break;
    case How::Call: {
        // The frame's own events, its caption among them, wait until the call returns.
        bool ticking = timer_.isActive();
        timer_.stop();
        procedures_.invoke(entry.target);
        if (ticking) timer_.start();
        break;
    }
    case How::RunNoWait:
    case How::RunWait:
        // Without a runProgram hook the entry only repaints the frame.
        if (hooks_.runProgram) hooks_.runProgram(entry);
        update();
        break;
    case How::Standard:
        // Only these two standard targets act; any other is ignored.
        if (entry.target == kCloseFrame)
            close();
        else if (entry.target == kPrinterSetup)
            printerSetup();
        break;
    case How::Separator: break;
    }
}

void FrameWindow::start(const std::string& procedure) {
    // Each press opens a separate window in the area through rt::startProcedure, with the name
    // copied into the lambda.
    rt::startProcedure(area_, [this, procedure] { procedures_.invoke(procedure); });
}

void FrameWindow::printerSetup() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

QAction* FrameWindow::findItem(const std::vector<std::string>& path, const std::string& caption) const {
    // Walks the path one menu name at a time, matching visible text, ampersands included. At each
    // level the last matching sub-menu wins, and a level that is not found gives null.
    QList<QAction*> actions = menuBar()->actions();
    for (const std::string& name : path) {
        QMenu* next = nullptr;
        for (QAction* a : actions)
            if (a->menu() && a->text() == qs(name)) next = a->menu();
        if (!next) return nullptr;
        actions = next->actions();
    }
    for (QAction* a : actions)
        if (!a->isSeparator() && !a->menu() && a->text() == qs(caption)) return a;
    return nullptr;
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The shutdown ends with closeForGood(), which lands here while this close runs.
    if (!closing_ && hooks_.closeRequested) hooks_.closeRequested();
    if (closing_ || !hooks_.closeRequested) {
        timer_.stop();
        event->accept();
    } else {
        event->ignore();
    }
}

void FrameWindow::closeForGood() {
    // Set before close() so that closeEvent skips the hook instead of starting the shutdown again.
    closing_ = true;
    timer_.stop();
    close();
}

}  // namespace sh
