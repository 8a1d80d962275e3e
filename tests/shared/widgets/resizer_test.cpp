/*
 * Tests sh::prepareRecord, which records a window's design rectangle and its controls, each with
 * position and size rules chosen by a strategy, and sh::resizeRecord, which maps every recorded
 * control to a rectangle for a new window size. With kResizeByKind, entries, combos and spin boxes
 * scale and widen but keep their height; checks and radio buttons move but keep their size; lists
 * and text scale both ways; buttons keep their gaps to the nearest window edges. The other
 * strategies scale everything. Ratios are kept to four decimal places and results are cut toward
 * zero. resizeRecord returns nothing when only the position changed, or when the record has been
 * disposed or was never prepared.
 */
#include "shared/widgets/resizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace sh {
// Declared in namespace sh so gtest finds it by argument-dependent lookup and prints rectangles
// when an expectation fails.
std::ostream& operator<<(std::ostream& os, const ControlRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace sh

namespace {

using sh::ControlInfo;
using sh::ControlKind;
using sh::ControlPlacement;
using sh::ControlRect;
using sh::ResizeRecord;

// grownTo keeps this x and y, so the tables vary only the window size.
const ControlRect kWindow{10, 20, 400, 300};

ControlRect grownTo(long width, long height) { return {kWindow.x, kWindow.y, width, height}; }

// Prepares a window holding one control and resizes it once.
ControlPlacement placeOne(ControlKind kind, ControlRect place, ControlRect window, int strategy = sh::kResizeByKind) {
    ResizeRecord record;
    const ControlInfo control{1, kind, place};
    // The single control is passed as a span of length one.
    sh::prepareRecord(record, kWindow, {&control, 1}, strategy);
    auto placements = sh::resizeRecord(record, window);
    EXPECT_EQ(placements.size(), 1u);
    // After a failed size check, a default placement is returned so the caller never reads from an
    // empty vector.
    return placements.empty() ? ControlPlacement{} : placements.front();
}

struct KindCase {
    const char* name;
    ControlKind kind;
    ControlRect place;
    ControlRect window;
    ControlRect expected;
};

TEST(Resizer, EachKindKeepsItsRule) {
    const ControlRect doubled = grownTo(800, 600), taller = grownTo(400, 600), wider = grownTo(800, 300);
    // Doubling 400×300 to 800×600: an entry at {40, 50, 200, 20} moves to x 80, y 100 and widens
    // to 400, while its height stays 20. For the first button case, the 20-pixel right gap and
    // 26-pixel bottom gap give x = 800 − 20 − 80 = 700 and y = 600 − 26 − 24 = 550.
    const KindCase cases[] = {
        {"entry widens but keeps its height", ControlKind::Entry, {40, 50, 200, 20}, doubled, {80, 100, 400, 20}},
        {"entry, width only", ControlKind::Entry, {40, 50, 200, 20}, wider, {80, 50, 400, 20}},
        {"combo", ControlKind::Combo, {40, 80, 120, 20}, doubled, {80, 160, 240, 20}},
        {"drop combo", ControlKind::DropCombo, {40, 80, 120, 20}, doubled, {80, 160, 240, 20}},
        {"spin box", ControlKind::Spin, {40, 80, 60, 20}, doubled, {80, 160, 120, 20}},
        {"check box moves, keeps its size", ControlKind::Check, {40, 200, 100, 16}, doubled, {80, 400, 100, 16}},
        {"radio button", ControlKind::Radio, {40, 220, 100, 16}, doubled, {80, 440, 100, 16}},
        {"list grows both ways", ControlKind::Other, {40, 50, 200, 100}, doubled, {80, 100, 400, 200}},
        {"text grows too", ControlKind::String, {40, 30, 100, 12}, doubled, {80, 60, 200, 24}},
        // 20 to the right edge and 26 to the bottom, against 300 and 250 to the other sides.
        {"button near right and bottom", ControlKind::Button, {300, 250, 80, 24}, doubled, {700, 550, 80, 24}},
        {"button near left and top", ControlKind::Button, {20, 10, 80, 24}, doubled, {20, 10, 80, 24}},
        {"button near right and top", ControlKind::Button, {300, 10, 80, 24}, doubled, {700, 10, 80, 24}},
        // Equal gaps are not smaller: the left and top edges win.
        {"button in the middle", ControlKind::Button, {160, 138, 80, 24}, doubled, {160, 138, 80, 24}},
        // Only the height changed: x stays as designed, the bottom gap is kept.
        {"button, height only", ControlKind::Button, {300, 250, 80, 24}, taller, {300, 550, 80, 24}},
        {"list, height only", ControlKind::Other, {40, 50, 200, 100}, taller, {40, 100, 200, 200}},
        {"entry, height only", ControlKind::Entry, {40, 50, 200, 20}, taller, {40, 100, 200, 20}},
        // Ratios 1.25 and 1.5; whole numbers are cut toward zero (41.25, 70.5, 251.25).
        {"uneven ratios", ControlKind::Entry, {33, 47, 201, 21}, grownTo(500, 450), {41, 70, 251, 21}},
        // 400 / 300 is kept as 1.3333, so the full height comes to 399.99 and then 399.
        {"four-place ratio", ControlKind::Other, {0, 0, 400, 300}, grownTo(400, 400), {0, 0, 400, 399}},
        // 302 / 300 is kept as 1.0067, not 1.006667: 299 * 1.0067 = 301.0033.
        {"rounded four-place ratio", ControlKind::Other, {0, 0, 400, 299}, grownTo(400, 302), {0, 0, 400, 301}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeOne(c.kind, c.place, c.window).place, c.expected);
    }
}

// Strategies 0, 1 and 3 simply double every value of both controls: the button becomes {600, 500,
// 160, 48}, and the entry's height grows to 40.
TEST(Resizer, OtherStrategiesKeepEverythingProportional) {
    for (int strategy : {0, 1, 3}) {
        SCOPED_TRACE(strategy);
        EXPECT_EQ(placeOne(ControlKind::Button, {300, 250, 80, 24}, grownTo(800, 600), strategy).place,
                  (ControlRect{600, 500, 160, 48}));
        EXPECT_EQ(placeOne(ControlKind::Entry, {40, 50, 200, 20}, grownTo(800, 600), strategy).place,
                  (ControlRect{80, 100, 400, 40}));
    }
}

// autoWidth is set only for a String control whose design width is exactly 1.
TEST(Resizer, AOneWideTextKeepsItsAutomaticWidth) {
    EXPECT_TRUE(placeOne(ControlKind::String, {10, 10, 1, 12}, grownTo(800, 600)).autoWidth);
    EXPECT_FALSE(placeOne(ControlKind::String, {10, 10, 2, 12}, grownTo(800, 600)).autoWidth);
    EXPECT_FALSE(placeOne(ControlKind::Other, {10, 10, 1, 12}, grownTo(800, 600)).autoWidth);
}

struct RuleCase {
    const char* name;
    int positionRule;
    int sizeRule;
    ControlRect place;
    ControlRect expected;
    // Most cases double the window; only the last case overrides the window and the opening
    // rectangle.
    ControlRect window = grownTo(800, 600);
    ControlRect opening = kWindow;
};

// Rules no strategy hands out today, set by hand on the record.
TEST(Resizer, PositionRuleCodes) {
    using namespace sh;
    // A kept gap applies only on an axis whose size is fixed; otherwise the position just scales,
    // as "far gaps, growing" shows. For the fixed-size centre case, the control's centre (200,
    // 125) sits 25 above the window centre (200, 150). In 800×600 the centre becomes (400, 275),
    // which gives x 350 and y 250.
    const RuleCase cases[] = {
        {"keep X and Y", KeepX | KeepY, 0, {40, 50, 200, 100}, {40, 50, 400, 200}},
        {"centre offset, fixed size",
         KeepCentreOffsetX | KeepCentreOffsetY,
         FixedWidth | FixedHeight,
         {150, 100, 100, 50},
         {350, 250, 100, 50}},
        {"centre offset, growing", KeepCentreOffsetX | KeepCentreOffsetY, 0, {150, 100, 100, 50}, {300, 200, 200, 100}},
        {"far gaps, growing", KeepRightGap | KeepBottomGap, 0, {300, 250, 80, 24}, {600, 500, 160, 48}},
        {"near gaps, growing", KeepLeftGap | KeepTopGap, 0, {300, 250, 80, 24}, {600, 500, 160, 48}},
        {"far gaps, fixed width only",
         KeepRightGap | KeepBottomGap,
         FixedWidth,
         {300, 250, 80, 24},
         {700, 500, 80, 48}},
        // Half of an odd width is cut, so the centre rule alone would move x to 299; with
        // the width unchanged no horizontal rule applies.
        {"centre offset, height only",
         KeepCentreOffsetX | KeepCentreOffsetY,
         FixedWidth | FixedHeight,
         {300, 100, 50, 50},
         {300, 250, 50, 50},
         {0, 0, 401, 600},
         {0, 0, 401, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResizeRecord record;
        const ControlInfo control{1, ControlKind::Other, c.place};
        prepareRecord(record, c.opening, {&control, 1}, kResizeByKind);
        // The rules are overwritten after preparation, so the strategy's choice is replaced for
        // this single control.
        record.controls->front().positionRule = c.positionRule;
        record.controls->front().sizeRule = c.sizeRule;
        const auto placements = resizeRecord(record, c.window);
        ASSERT_EQ(placements.size(), 1u);
        EXPECT_EQ(placements.front().place, c.expected);
    }
}

class ResizerWindow : public ::testing::Test {
protected:
    void SetUp() override { sh::prepareRecord(record, kWindow, controls, sh::kResizeByKind); }

    // Unsorted numbers, mixed with menu, menu-item and empty entries, which prepareRecord must
    // filter and order.
    const std::vector<ControlInfo> controls = {
        {4, ControlKind::Button, {300, 250, 80, 24}}, {1, ControlKind::Entry, {33, 47, 201, 21}},
        {2, ControlKind::Menu, {0, 0, 400, 20}},      {3, ControlKind::Other, {17, 80, 333, 151}},
        {6, ControlKind::None, {0, 0, 0, 0}},         {5, ControlKind::Check, {40, 200, 100, 16}},
        {7, ControlKind::MenuItem, {0, 0, 50, 20}},
    };
    ResizeRecord record;
};

// Controls 2, 6 and 7 (Menu, None and MenuItem) are left out. The rest are stored by number. Both
// opening and last start as the design rectangle.
TEST_F(ResizerWindow, RecordsControlsInNumberOrderWithoutMenus) {
    ASSERT_TRUE(record.controls);
    std::vector<long> numbers;
    for (const auto& e : *record.controls) numbers.push_back(e.control);
    EXPECT_EQ(numbers, (std::vector<long>{1, 3, 4, 5}));
    EXPECT_EQ(record.opening, kWindow);
    EXPECT_EQ(record.last, kWindow);
}

// The first and third calls change only the position, so they return nothing. The second call
// changes the size, so all four recorded controls are placed.
TEST_F(ResizerWindow, AMoveWithoutResizingChangesNothing) {
    EXPECT_TRUE(sh::resizeRecord(record, {200, 150, 400, 300}).empty());
    EXPECT_EQ(sh::resizeRecord(record, grownTo(640, 480)).size(), 4u);
    EXPECT_TRUE(sh::resizeRecord(record, {0, 0, 640, 480}).empty());
    // The move is not even taken as the last place handled.
    EXPECT_EQ(record.last, grownTo(640, 480));
}

// After two uneven resizes, returning to the design size gives back every design rectangle
// exactly, so no cut from an intermediate size carries over. The placements come back in record
// order.
TEST_F(ResizerWindow, ReturningToTheDesignSizeRestoresEveryPlace) {
    sh::resizeRecord(record, grownTo(777, 555));
    sh::resizeRecord(record, grownTo(1013, 301));
    const auto back = sh::resizeRecord(record, kWindow);
    ASSERT_EQ(back.size(), record.controls->size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].control, (*record.controls)[i].control);
        EXPECT_EQ(back[i].place, (*record.controls)[i].place) << "control " << back[i].control;
    }
}

// Disposal empties controls. Both a disposed record and a default-constructed one resize to
// nothing.
TEST_F(ResizerWindow, NothingHappensBeforePreparationOrAfterDisposal) {
    sh::disposeRecord(record);
    EXPECT_FALSE(record.controls);
    EXPECT_TRUE(sh::resizeRecord(record, grownTo(800, 600)).empty());
    ResizeRecord fresh;
    EXPECT_TRUE(sh::resizeRecord(fresh, grownTo(800, 600)).empty());
}

}  // namespace
