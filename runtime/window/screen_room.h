#pragma once
// The room a window of the program has on the screen: the frame's child-window area when it
// stands in one, the screen's available part within the frame otherwise. Windows are laid out for a laptop
// of 1366 x 768: one that would be larger scrolls or folds, and none opens partly outside.
#include <QRect>
#include <QSize>

class QWidget;

namespace rt {

// The room of the window `w` belongs to, in the coordinates it is placed in (the area's
// viewport, or the desktop's).
QRect roomFor(const QWidget* w);

// The size the window's own contents may take in that room: the room less its frame (a
// subwindow's title bar and borders, or the desktop window's decorations).
QSize contentRoomFor(const QWidget* w);

// Moves the window (its frame subwindow when it has one) inside its room, shrinking it as
// far as its minimum size lets.
void keepInside(QWidget* w);

}  // namespace rt
