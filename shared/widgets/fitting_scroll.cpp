#include "shared/widgets/fitting_scroll.h"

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
    // A form that fits keeps its own minimum; one that does not, the room it has.
    const QSize content = widget() ? widget()->minimumSizeHint() : kLeast;
    return content.boundedTo(sizeHint());
}

}  // namespace sh
