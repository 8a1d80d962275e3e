/*
 * Computes new control places for a resized window. prepareRecord stores each control's opening
 * rectangle with its kind's rules. resizeRecord scales every rectangle against the opening window
 * size and applies the position rules per axis through place. disposeRecord drops the list, so
 * later resizes return nothing.
 */
#include "shared/widgets/resizer.h"

#include <algorithm>

#include "runtime/values/decimal.h"

namespace sh {

namespace {

using rt::Decimal;

// Whole numbers come from decimals the way the runtime converts them: toward zero.
long whole(const Decimal& d) { return static_cast<long>(d.toLong()); }

// One axis of one control: its recorded start and length, the window's opening and new
// length, and the rule codes of that axis.
struct Axis {
    long start;
    long length;
    long opening;
    long now;
    // now divided by opening, to four places. rule is already cut to this axis's byte, and the
    // five codes after it are this axis's own, so one function serves both axes.
    Decimal ratio;
    bool fixed;
    int rule;
    int keep, farGap, nearGap, centre, nearest;
};

long place(const Axis& a) {
    long pos = whole(Decimal(a.start) * a.ratio);
    // An unchanged length on this axis gives the scaled start, which equals the start, whatever
    // the rule.
    if (a.ratio == Decimal(1)) return pos;
    int rule = a.rule;
    // The nearer edge decides: opening 400, start 300 and length 80 leave 20 after the control
    // against 300 before it, so the far gap is kept.
    if (rule == a.nearest) rule = (a.opening - a.start - a.length) < a.start ? a.farGap : a.nearGap;
    if (rule == a.keep) return a.start;
    if (rule == a.farGap) {
        // Opening 400, start 300, now 500, fixed: the 100 to the far edge is kept, and the control
        // goes to 400.
        const Decimal gap = a.fixed ? Decimal(a.opening - a.start) : Decimal(a.opening - a.start) * a.ratio;
        return whole(Decimal(a.now) - gap);
    }
    if (rule == a.nearGap) return a.fixed ? a.start : pos;
    if (rule == a.centre) {
        // Opening 401, start 150: 150 − 200.5 gives −50 toward zero. At 600 wide and fixed, 300 −
        // 50 places the control at 250.
        const long offset = whole(Decimal(a.start) - Decimal::divide(a.opening, 2, 1));
        const Decimal shift = a.fixed ? Decimal(offset) : Decimal(offset) * a.ratio;
        return whole(Decimal::divide(a.now, 2, 1) + shift);
    }
    // Unknown rule codes fall back to the scaled position.
    return pos;
}

}  // namespace

KindRules rulesFor(ControlKind kind, int strategy) {
    // Zero rules mean proportional place and size, which String and Other also get under strategy
    // 2.
    if (strategy != kResizeByKind) return {};
    switch (kind) {
    case ControlKind::Entry:
    case ControlKind::Combo:
    case ControlKind::Spin:
    case ControlKind::DropCombo: return {Proportional, FixedHeight};
    case ControlKind::Button: return {NearestSide | NearestEnd, FixedWidth | FixedHeight};
    case ControlKind::Check:
    case ControlKind::Radio: return {Proportional, FixedWidth | FixedHeight};
    default: return {};
    }
}

void prepareRecord(ResizeRecord& record, const ControlRect& window, std::span<const ControlInfo> controls,
                   int strategy) {
    // Replaces any earlier list, so a second preparation forgets the first.
    record.controls.emplace();
    record.opening = window;
    // A resize to the opening size right after preparation returns nothing.
    record.last = window;
    for (const ControlInfo& c : controls) {
        if (c.kind == ControlKind::None || c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) continue;
        const KindRules rules = rulesFor(c.kind, strategy);
        record.controls->push_back({c.control, c.kind, rules.positionRule, rules.sizeRule, c.place});
    }
    std::stable_sort(record.controls->begin(), record.controls->end(),
                     [](const ControlEntry& a, const ControlEntry& b) { return a.control < b.control; });
}

std::vector<ControlPlacement> resizeRecord(ResizeRecord& record, const ControlRect& window) {
    std::vector<ControlPlacement> out;
    if (!record.controls) return out;
    // A pure move leaves last unchanged; a new size stores the whole new rectangle.
    if (window.width == record.last.width && window.height == record.last.height) return out;
    record.last = window;

    const ControlRect& open = record.opening;
    // Ratios are kept to four places and always taken against the opening size, so
    // returning to the design size puts everything back exactly.
    const Decimal across = Decimal::divide(window.width, open.width, 4);
    const Decimal down = Decimal::divide(window.height, open.height, 4);

    out.reserve(record.controls->size());
    for (const ControlEntry& e : *record.controls) {
        const bool fixedWidth = e.sizeRule & FixedWidth, fixedHeight = e.sizeRule & FixedHeight;
        const int horizontal = e.positionRule & 0xFF, vertical = e.positionRule & 0xFF00;
        ControlPlacement p{e.control, {}, false};
        p.place.x = place({e.place.x, e.place.width, open.width, window.width, across, fixedWidth, horizontal, KeepX,
                           KeepRightGap, KeepLeftGap, KeepCentreOffsetX, NearestSide});
        p.place.y = place({e.place.y, e.place.height, open.height, window.height, down, fixedHeight, vertical, KeepY,
                           KeepBottomGap, KeepTopGap, KeepCentreOffsetY, NearestEnd});
        p.place.width = fixedWidth ? e.place.width : whole(Decimal(e.place.width) * across);
        p.place.height = fixedHeight ? e.place.height : whole(Decimal(e.place.height) * down);
        p.autoWidth = e.kind == ControlKind::String && e.place.width == 1;
        out.push_back(p);
    }
    return out;
}

void disposeRecord(ResizeRecord& record) { record.controls.reset(); }

}  // namespace sh
