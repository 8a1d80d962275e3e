/*
 * Gathers the hand-placed child widgets of a Qt window, hands their kinds and window-coordinate
 * rectangles to the resizer record, and later applies the record's placements back onto those
 * widgets. RESIZEPREPARE numbers the widgets from 1 in the order collect finds them and keeps a
 * QPointer to each in state.widgets, so a placement's control number minus one indexes that
 * vector. RESIZECONTROLS needs a prior RESIZEPREPARE and works from the window's current geometry.
 * RESIZEDISPOSE drops the record and the pointers. growFromLayout hands a layout-managed window
 * over to the resizer.
 */
#include "shared/widgets/window_resizer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace sh {

namespace {

ControlRect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// A widget counts as layout-placed only when its direct parent's layout manages it; indexOf gives
// -1 for any widget that layout does not hold.
bool placedByLayout(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(&w) >= 0;
}

// Containers whose children stand on the window like its own controls.
bool isPlainContainer(const QWidget& w) {
    // The meta-object is compared exactly, so subclasses of QWidget, QFrame or QGroupBox (a QLabel
    // is a QFrame) are not entered, and a container with its own layout is not entered either.
    const QMetaObject* m = w.metaObject();
    return !w.layout() &&
           (m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject);
}

// Depth first: each widget is appended before its children, so a container always gets a lower
// number than what it holds. A top-level window or a layout-placed widget is skipped together with
// everything inside it.
void collect(QWidget& parent, std::vector<QWidget*>& out) {
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || placedByLayout(*w)) continue;
        out.push_back(w);
        if (isPlainContainer(*w)) collect(*w, out);
    }
}

}  // namespace

// The order of the tests matters: QCheckBox and QRadioButton derive from QAbstractButton, so they
// must be tested before the generic button case.
ControlKind controlKind(const QWidget& w) {
    if (qobject_cast<const QMenuBar*>(&w) || qobject_cast<const QMenu*>(&w)) return ControlKind::Menu;
    if (auto* combo = qobject_cast<const QComboBox*>(&w))
        return combo->isEditable() ? ControlKind::Combo : ControlKind::DropCombo;
    if (qobject_cast<const QLineEdit*>(&w)) return ControlKind::Entry;
    if (qobject_cast<const QAbstractSpinBox*>(&w)) return ControlKind::Spin;
    if (qobject_cast<const QCheckBox*>(&w)) return ControlKind::Check;
    if (qobject_cast<const QRadioButton*>(&w)) return ControlKind::Radio;
    if (qobject_cast<const QAbstractButton*>(&w)) return ControlKind::Button;
    if (qobject_cast<const QLabel*>(&w)) return ControlKind::String;
    return ControlKind::Other;
}

void RESIZEPREPARE(ResizerState& state, QWidget& window, int STRATEGY) {
    std::vector<QWidget*> found;
    collect(window, found);
    state.window = &window;
    state.widgets.assign(found.begin(), found.end());
    std::vector<ControlInfo> controls;
    controls.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        QWidget* w = found[i];
        // mapTo gives the widget's origin in window coordinates, so a child at (5,5) inside a
        // group box at (10,20) is recorded at (15,25).
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        controls.push_back({long(i + 1), controlKind(*w), rectOf(r)});
    }
    prepareRecord(state.record, rectOf(window.geometry()), controls, STRATEGY);
}

void RESIZECONTROLS(ResizerState& state) {
    QWidget* window = state.window;
    if (!window) return;
    const auto placements = resizeRecord(state.record, rectOf(window->geometry()));
    if (placements.empty()) return;
    // One repaint for all the moves.
    const bool updates = window->updatesEnabled();
    window->setUpdatesEnabled(false);
    // Containers come before their children, so each child is placed against where its
    // container has just gone.
    for (const ControlPlacement& p : placements) {
        // at() throws on a number outside the prepared range. A widget destroyed since preparation
        // leaves a null QPointer and is skipped.
        QWidget* w = state.widgets.at(std::size_t(p.control - 1));
        if (!w) continue;
        QWidget* parent = w->parentWidget();
        // Placements are in window coordinates but setGeometry takes parent coordinates. If the
        // group box has moved to (12,22), a placement at (15,25) becomes (3,3).
        const QPoint origin = parent == window ? QPoint(0, 0) : parent->mapTo(window, QPoint(0, 0));
        const int width = p.autoWidth ? w->sizeHint().width() : int(p.place.width);
        w->setGeometry(int(p.place.x) - origin.x(), int(p.place.y) - origin.y(), width, int(p.place.height));
    }
    // The earlier flag is restored rather than forced on, so a caller that had updates off keeps
    // them off.
    window->setUpdatesEnabled(updates);
}

void RESIZEDISPOSE(ResizerState& state) {
    disposeRecord(state.record);
    state.widgets.clear();
    state.window = nullptr;
}

void growFromLayout(QWidget& window, ResizerState& state) {
    // Once the layout is deleted, the children stay where it last put them. The minimum size then
    // keeps the window from shrinking below that arrangement.
    delete window.layout();
    window.setMinimumSize(window.size());
    RESIZEPREPARE(state, window, kResizeByKind);
}

}  // namespace sh
