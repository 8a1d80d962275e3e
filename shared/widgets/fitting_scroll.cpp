#include "shared/widgets/fitting_scroll.h"

#include <QEvent>
#include <QScrollBar>

#include "runtime/window/screen_room.h"

namespace sh {

namespace {
// The least a scrolling form shows, so that a few of its fields stay in sight.
constexpr QSize kLeast(240, 160);
}  // namespace

FittingScrollArea::FittingScrollArea(QWidget* content, QSize reserve, QWidget* parent)
    : QScrollArea(parent), reserve_(reserve) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // What it holds changed its size (a prompt relabelled, a line shown): so does the hint.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize FittingScrollArea::sizeHint() const {
    const QSize content = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : kLeast;
    const QSize room = (rt::contentRoomFor(this) - reserve_).expandedTo(kLeast);
    QSize hint = content;
    if (content.height() > room.height()) hint.rwidth() += verticalScrollBar()->sizeHint().width();
    if (content.width() > room.width()) hint.rheight() += horizontalScrollBar()->sizeHint().height();
    return hint.boundedTo(room);
}

QSize FittingScrollArea::minimumSizeHint() const {
    // A form that fits keeps its own minimum, with room for a scroll bar it needs; one that
    // does not fit, the room it has.
    const QSize hint = sizeHint();
    QSize least = widget() ? widget()->minimumSizeHint() : kLeast;
    const QSize content = widget() ? widget()->sizeHint().expandedTo(least) : kLeast;
    if (content.height() > hint.height()) least.rwidth() += verticalScrollBar()->sizeHint().width();
    if (content.width() > hint.width()) least.rheight() += horizontalScrollBar()->sizeHint().height();
    return least.boundedTo(hint);
}

}  // namespace sh
