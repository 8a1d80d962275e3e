#include "runtime/window/screen_room.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace rt {

namespace {

// The frame subwindow holding `w`, if any, in an area on the screen.
QMdiSubWindow* subWindowOf(const QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub->mdiArea() && sub->mdiArea()->isVisible() ? sub : nullptr;
    return nullptr;
}

// The screen's available part; a window over the program's frame stays inside the frame
// too, unless the frame was made too small to hold a window.
QRect screenRoom(const QWidget* w) {
    QScreen* screen = w ? w->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == (w ? w->window() : nullptr) || !top->isVisible() || !qobject_cast<QMainWindow*>(top)) continue;
        const QRect frame = top->frameGeometry().intersected(room);
        if (frame.width() >= 640 && frame.height() >= 480) room = frame;
        break;
    }
    return room;
}

// Title bar and borders the desktop adds to a top-level window; a guess until it is shown.
QSize decorations(const QWidget* top) {
    if (top->isVisible() && top->frameGeometry().size() != top->size())
        return top->frameGeometry().size() - top->size();
    const int border = top->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {2 * border, top->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

// The width a caption needs to be read whole beside the caption bar's icon and buttons.
int captionWidth(const QWidget* moved) {
    const QString caption = moved->windowTitle().trimmed();
    if (caption.isEmpty()) return 0;
    QFont bold = moved->font();
    bold.setBold(true);
    constexpr int kIconAndButtons = 120;
    return QFontMetrics(bold).horizontalAdvance(caption) + kIconAndButtons;
}

}  // namespace

QRect roomFor(const QWidget* w) {
    if (QMdiSubWindow* sub = subWindowOf(w)) return sub->mdiArea()->viewport()->rect();
    return screenRoom(w);
}

QSize contentRoomFor(const QWidget* w) {
    if (QMdiSubWindow* sub = subWindowOf(w)) {
        const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        return roomFor(w).size() - QSize(2 * border, title + 2 * border);
    }
    const QWidget* top = w ? w->window() : nullptr;
    return screenRoom(w).size() - (top ? decorations(top) : QSize());
}

void keepInside(QWidget* w) {
    if (!w) return;
    QWidget* moved = subWindowOf(w);
    if (!moved) {
        // A window in an area not on the screen is left where the area puts it.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) return;
        moved = w->window();
    }
    const QRect room = roomFor(w);
    if (room.isEmpty()) return;
    const bool sub = qobject_cast<QMdiSubWindow*>(moved) != nullptr;
    const QSize frame = sub ? QSize() : decorations(moved);
    // A caption cut short ("Traspaso de Datos en...") hides what the window is for.
    QSize wanted = moved->size().expandedTo(QSize(captionWidth(moved), 0));
    wanted = wanted.boundedTo(room.size() - frame).expandedTo(moved->minimumSize());
    if (wanted != moved->size()) moved->resize(wanted);
    const QSize outer = moved->size() + frame;
    const QPoint at = sub ? moved->pos() : moved->frameGeometry().topLeft();
    const QPoint inside(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
                        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (inside != at) moved->move(inside);
}

}  // namespace rt
