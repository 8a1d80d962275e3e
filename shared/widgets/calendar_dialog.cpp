/*
 * Draws a DatePicker's caption and day cells as labels, and turns keys and clicks on the dialog or
 * any child into navigation, a pick or a cancel. A derived window calls makeCells before placing
 * the cells, watchChildren once all its controls exist, and showState to draw. The filter then
 * redraws after every navigation key.
 */
#include "shared/widgets/calendar_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace sh {

CalendarDialog::CalendarDialog(DatePicker& grid, QWidget* parent) : QDialog(parent), grid_(grid) {}

void CalendarDialog::makeCells() {
    for (int k = 0; k < DatePicker::kCells; ++k) {
        auto* c = new QLabel(this);
        c->setObjectName(QStringLiteral("day%1").arg(k + 1));
        c->setAlignment(Qt::AlignCenter);
        cells_[k] = c;
    }
}

void CalendarDialog::watchChildren() {
    installEventFilter(this);
    // Only children that exist now are filtered; a control created later gets its keys without
    // passing through here.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void CalendarDialog::showState() {
    setWindowTitle(QString::fromStdString(grid_.caption()));
    for (int k = 0; k < DatePicker::kCells; ++k) {
        QLabel* c = cells_[k];
        c->setText(QString::fromStdString(grid_.cellText(k + 1)));
        // Every cell is reset on each draw, so a mark left from the month shown before disappears.
        const bool marked = grid_.markedCell() == k + 1;
        c->setAutoFillBackground(marked);
        c->setBackgroundRole(marked ? QPalette::Highlight : QPalette::Window);
        c->setForegroundRole(marked ? QPalette::HighlightedText : QPalette::WindowText);
    }
}

bool CalendarDialog::handleKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: grid_.previousMonth(); break;
    case Qt::Key_Down:
    case Qt::Key_Right: grid_.nextMonth(); break;
    case Qt::Key_PageUp: grid_.previousYear(); break;
    case Qt::Key_PageDown: grid_.nextYear(); break;
    case Qt::Key_Escape: reject(); return true;
    // Other keys go on to the watched control, so typing into a control still works.
    default: return false;
    }
    showState();
    return true;
}

bool CalendarDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: return handleKey(static_cast<QKeyEvent*>(event)->key());
    // Swallowed so that a right click cancels without a menu appearing.
    case QEvent::ContextMenu: return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            reject();
            return true;
        }
        if (mouse->button() != Qt::LeftButton) break;
        for (int k = 0; k < DatePicker::kCells; ++k) {
            if (watched != cells_[k]) continue;
            if (auto day = grid_.pick(k + 1)) {
                chosen_ = *day;
                picked_ = true;
                accept();
            }
            // A press on a blank cell is eaten without closing the dialog; a press anywhere else
            // falls through.
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace sh
