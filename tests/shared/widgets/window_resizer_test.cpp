/*
 * Checks the window resizer. RESIZEPREPARE records a window's controls and their places. Each
 * later RESIZECONTROLS sets each recorded control still alive from its recorded geometry and the
 * window's current size, until RESIZEDISPOSE clears the record. The fixture's window starts at 400
 * by 300 and most tests double it, so each expected rectangle can be traced from the one set up.
 * How a control moves and grows depends on the kind controlKind gives it.
 */
#include "shared/widgets/window_resizer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "qt_app.h"

namespace {

class WindowResizer : public ::testing::Test {
protected:
    void SetUp() override {
        widgets_test::qtApp();
        // A fresh window for each test, owned here so its child controls are deleted with it.
        window = std::make_unique<QWidget>();
        window->setGeometry(30, 40, 400, 300);
    }
    template <class W>
    W* add(QRect place, QWidget* parent = nullptr) {
        auto* w = new W(parent ? parent : window.get());
        w->setGeometry(place);
        return w;
    }
    // A widget's rectangle in the window's coordinates, for controls inside a group box.
    QRect inWindow(const QWidget* w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }

    std::unique_ptr<QWidget> window;
    sh::ResizerState state;
};

TEST_F(WindowResizer, MovesAndSizesTheControlsOfAWindowByKind) {
    auto* menu = add<QMenuBar>({0, 0, 400, 20});
    auto* entry = add<QLineEdit>({40, 50, 200, 20});
    auto* ok = add<QPushButton>({300, 250, 80, 24});
    auto* check = add<QCheckBox>({40, 200, 100, 16});
    auto* list = add<QListWidget>({40, 80, 200, 100});
    auto* group = add<QGroupBox>({250, 60, 120, 100});
    auto* radio = add<QRadioButton>({10, 20, 90, 16}, group);
    auto* inner = add<QLineEdit>({10, 50, 100, 20}, group);
    auto* spin = add<QSpinBox>({40, 20, 60, 20});

    // Recorded at 400 by 300; the resize below doubles both sides.
    sh::RESIZEPREPARE(state, *window, sh::kResizeByKind);
    window->resize(800, 600);
    sh::RESIZECONTROLS(state);

    EXPECT_EQ(menu->geometry(), QRect(0, 0, 400, 20));  // menus are not the resizer's
    // An entry doubles its place and width but keeps its height: 40,50 becomes 80,100 and 200 wide
    // becomes 400.
    EXPECT_EQ(entry->geometry(), QRect(80, 100, 400, 20));
    // The button keeps its size and its distance from the bottom-right corner, 20 from the right
    // edge and 26 from the bottom, at both window sizes.
    EXPECT_EQ(ok->geometry(), QRect(700, 550, 80, 24));
    // A check box moves with the scale and keeps its size.
    EXPECT_EQ(check->geometry(), QRect(80, 400, 100, 16));
    // A list scales in every direction.
    EXPECT_EQ(list->geometry(), QRect(80, 160, 400, 200));
    EXPECT_EQ(group->geometry(), QRect(500, 120, 240, 200));
    // The group's controls are placed in window coordinates, then set inside the group.
    EXPECT_EQ(inWindow(radio), QRect(520, 160, 90, 16));
    // In the group at 250,60 the entry starts at 260,110 in the window; doubled that is 520,220,
    // and like any entry it doubles its width but not its height.
    EXPECT_EQ(inWindow(inner), QRect(520, 220, 200, 20));
    // A spin box doubles its width, 60 to 120, and keeps its height.
    EXPECT_EQ(spin->geometry(), QRect(80, 40, 120, 20));
    // A spin box's own editor is left to the spin box.
    EXPECT_EQ(spin->findChild<QLineEdit*>()->parentWidget(), spin);

    // Back at the recorded size every control returns to its first place, the radio again at 10,20
    // within its group.
    window->resize(400, 300);
    sh::RESIZECONTROLS(state);
    EXPECT_EQ(entry->geometry(), QRect(40, 50, 200, 20));
    EXPECT_EQ(ok->geometry(), QRect(300, 250, 80, 24));
    EXPECT_EQ(inWindow(radio), QRect(260, 80, 90, 16));
    EXPECT_EQ(radio->geometry(), QRect(10, 20, 90, 16));
}

TEST_F(WindowResizer, LeavesLayoutsAloneAndStopsAfterDisposal) {
    auto* panel = add<QWidget>({0, 0, 200, 100});
    auto* column = new QVBoxLayout(panel);
    auto* laidOut = new QLineEdit;
    column->addWidget(laidOut);
    auto* button = add<QPushButton>({20, 250, 80, 24});

    sh::RESIZEPREPARE(state, *window, sh::kResizeByKind);
    // The line edit placed by the panel's layout is left out of the record; the panel itself is
    // kept.
    ASSERT_TRUE(state.record.controls);
    EXPECT_EQ(state.record.controls->size(), 2u);  // the panel and the button

    window->move(100, 100);  // a move alone
    panel->resize(150, 90);
    // A move without a resize changes nothing, so the panel keeps the size set by hand.
    sh::RESIZECONTROLS(state);
    EXPECT_EQ(panel->size(), QSize(150, 90));

    window->resize(800, 600);
    sh::RESIZECONTROLS(state);
    // This button at the left keeps x 20 and its 26-pixel gap to the bottom.
    EXPECT_EQ(button->geometry(), QRect(20, 550, 80, 24));
    // The panel is scaled from its recorded 200 by 100, not from the 150 by 90 set later.
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 400, 200));

    sh::RESIZEDISPOSE(state);
    EXPECT_FALSE(state.record.controls);
    window->resize(400, 300);
    // With the record cleared, RESIZECONTROLS leaves the button where it last was.
    sh::RESIZECONTROLS(state);
    EXPECT_EQ(button->geometry(), QRect(20, 550, 80, 24));
}

TEST_F(WindowResizer, ControlsThatDisappearAreSkipped) {
    auto* gone = add<QLineEdit>({40, 50, 200, 20});
    auto* stays = add<QLineEdit>({40, 90, 200, 20});
    sh::RESIZEPREPARE(state, *window, sh::kResizeByKind);
    // Deleted after preparing: the record must pass over it.
    delete gone;
    window->resize(800, 600);
    sh::RESIZECONTROLS(state);
    // 40,90 doubled is 80,180, and the width goes from 200 to 400.
    EXPECT_EQ(stays->geometry(), QRect(80, 180, 400, 20));
}

TEST_F(WindowResizer, KindOfEachWidget) {
    using K = sh::ControlKind;
    // An editable combo box is a Combo and a fixed one a DropCombo; QDateEdit is a Spin like
    // QSpinBox, and lists and group boxes fall to Other.
    const std::pair<std::function<QWidget*()>, K> cases[] = {
        {[] { return new QLineEdit; }, K::Entry},
        {[] {
             auto* c = new QComboBox;
             c->setEditable(true);
             return c;
         },
         K::Combo},
        {[] { return new QComboBox; }, K::DropCombo},
        {[] { return new QSpinBox; }, K::Spin},
        {[] { return new QDateEdit; }, K::Spin},
        {[] { return new QPushButton; }, K::Button},
        {[] { return new QToolButton; }, K::Button},
        {[] { return new QCheckBox; }, K::Check},
        {[] { return new QRadioButton; }, K::Radio},
        {[] { return new QLabel; }, K::String},
        {[] { return new QMenuBar; }, K::Menu},
        {[] { return new QListWidget; }, K::Other},
        {[] { return new QGroupBox; }, K::Other},
    };
    for (const auto& [make, kind] : cases) {
        // Each widget is made without a parent and freed by the unique_ptr.
        std::unique_ptr<QWidget> w(make());
        EXPECT_EQ(sh::controlKind(*w), kind) << w->metaObject()->className();
    }
}

}  // namespace
