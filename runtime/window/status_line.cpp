/*
 * Shows a note for eight seconds in a main window's status bar: the nearest main-window ancestor
 * of the widget, else the first visible top-level main window Qt lists.
 */
#include "runtime/window/status_line.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace rt {

namespace {
constexpr int kShownMs = 8000;

QMainWindow* frameOf(const QWidget* from) {
    for (const QWidget* w = from; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMainWindow*>(const_cast<QWidget*>(w))) return frame;
    // Reached for a window with no main-window ancestor.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w); frame && frame->isVisible()) return frame;
    return nullptr;
}
}  // namespace

bool showStatus(const QWidget* from, const QString& text) {
    QMainWindow* frame = frameOf(from);
    if (!frame) return false;
    frame->statusBar()->showMessage(text, kShownMs);
    return true;
}

}  // namespace rt
