#pragma once
// The window resizer's arithmetic, apart from Qt: which rules each kind of control gets,
// and where every recorded control goes when the window takes a new size. The Qt side
// (window_resizer.h) reads the controls of a QWidget and applies the places computed here.
#include <optional>
#include <span>
#include <vector>

namespace sh {

// The kinds of control the rules tell apart.
enum class ControlKind {
    None,  // no control: not recorded
    Menu,  // menus and menu items are not recorded
    MenuItem,
    Entry,
    Combo,  // editable combo
    Spin,
    DropCombo,  // drop-down combo without editing
    Button,
    Check,
    Radio,
    String,  // a text on the window; one recorded 1 unit wide keeps its automatic width
    Other,   // lists, boxes, panels, images ...
};

struct ControlRect {
    long x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

// Position rule: low byte horizontal, high byte vertical.
enum PositionRule : int {
    Proportional = 0,
    KeepX = 1,
    KeepRightGap = 2,
    KeepLeftGap = 4,
    KeepCentreOffsetX = 8,
    NearestSide = 16,  // becomes KeepRightGap or KeepLeftGap
    KeepY = 256,
    KeepBottomGap = 512,
    KeepTopGap = 1024,
    KeepCentreOffsetY = 2048,
    NearestEnd = 4096,  // becomes KeepBottomGap or KeepTopGap
};
enum SizeRule : int { FixedWidth = 1, FixedHeight = 2 };

// Strategy 2 gives each kind its rules; any other strategy keeps everything proportional.
inline constexpr int kResizeByKind = 2;

struct ControlEntry {
    long control = 0;
    ControlKind kind = ControlKind::Other;
    int positionRule = 0;
    int sizeRule = 0;
    ControlRect place;  // when the window opened
};

// One control as the window reports it at preparation.
struct ControlInfo {
    long control = 0;
    ControlKind kind = ControlKind::Other;
    ControlRect place;
};

// Where a control goes; autoWidth asks for the control's own natural width instead.
struct ControlPlacement {
    long control = 0;
    ControlRect place;
    bool autoWidth = false;
    friend bool operator==(const ControlPlacement&, const ControlPlacement&) = default;
};

// The record of one window, from preparation to disposal.
struct ResizeRecord {
    ControlRect opening;
    ControlRect last;
    std::optional<std::vector<ControlEntry>> controls;  // none before preparation and after disposal
};

// The position and size rules a kind of control gets under a strategy.
struct KindRules {
    int positionRule = 0;
    int sizeRule = 0;
};
KindRules rulesFor(ControlKind kind, int strategy);

// Records the window's place and its controls (menus and "no control" left out), sorted
// by control number.
void prepareRecord(ResizeRecord& record, const ControlRect& window, std::span<const ControlInfo> controls,
                   int strategy);
// The new place of every recorded control for the window's current place, in control
// order. Empty when the size is unchanged since the last call (a pure move) or when the
// record was never prepared.
std::vector<ControlPlacement> resizeRecord(ResizeRecord& record, const ControlRect& window);
void disposeRecord(ResizeRecord& record);

}  // namespace sh
