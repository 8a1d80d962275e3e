#pragma once
// The window resizer on Qt windows: RESIZEPREPARE records the place of every control of a
// window that places its controls itself (no layout), RESIZECONTROLS moves and sizes them
// after each size change by the rules of resizer.h, RESIZEDISPOSE lets the record go.
//
// A window that uses it, once open: sets its minimum size to its current size (it may
// grow, never shrink below its design), calls RESIZEPREPARE with strategy 2, calls
// RESIZECONTROLS from its resize event and RESIZEDISPOSE when it closes.
//
// The controls are the window's child widgets, and the children of plain containers
// (QWidget, QFrame, QGroupBox) that have no layout, numbered in that order; their places
// are taken in window coordinates. Widgets placed by a layout are left to the layout, and
// the inside of composite widgets (a spin box's editor, a list's scroll bars) is theirs.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "shared/widgets/resizer.h"

namespace sh {

struct ResizerState {
    ResizeRecord record;
    QPointer<QWidget> window;
    std::vector<QPointer<QWidget>> widgets;  // by control number, from 1
};

// The kind of control a widget is to the resizer.
ControlKind controlKind(const QWidget& widget);

void RESIZEPREPARE(ResizerState& state, QWidget& window, int STRATEGY);
void RESIZECONTROLS(ResizerState& state);
void RESIZEDISPOSE(ResizerState& state);

// For a window laid out by a layout that may grow: the layout has placed the controls,
// they keep those places, the window may only grow from its present size, and the
// resizer moves them from now on.
void growFromLayout(QWidget& window, ResizerState& state);

}  // namespace sh
