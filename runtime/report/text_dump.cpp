/*
 * Lists each page of a Document as a header line followed by one line per item, giving its kind,
 * position and size in millimetres, font, alignment, border, fill and text. Each page's lines are
 * sorted by their top edge and then by their left edge. A Visitor formats each item kind, and
 * position() gives the key used for sorting.
 */
#include "runtime/report/text_dump.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <tuple>

namespace rt::report {

namespace {

std::string mmText(Unit u) {
    // The sign is printed apart because for -5 units the truncating division gives 0 and the
    // remainder gives -5, which would lose the sign or put it in the middle.
    const char* sign = u < 0 ? "-" : "";
    Unit a = u < 0 ? -u : u;
    return fmt::format("{}{}.{}", sign, a / kUnitsPerMm, a % kUnitsPerMm);
}

std::string at(const Rect& r) {
    // A width or height of 0 prints as "auto", the box that is sized to its text.
    return fmt::format("{},{} {}x{}", mmText(r.x), mmText(r.y), r.w == 0 ? "auto" : mmText(r.w),
                       r.h == 0 ? "auto" : mmText(r.h));
}

std::string fontText(const Font& f) {
    // {:g} drops a size's trailing zeros: 10.0 prints as "10" and 8.5 as "8.5".
    std::string s = fmt::format("{} {:g}", f.family, f.size);
    if (f.bold) s += " bold";
    if (f.italic) s += " italic";
    if (f.underline) s += " underline";
    return s;
}

const char* alignText(Align a) {
    switch (a) {
    case Align::Left: return "left";
    case Align::Center: return "center";
    case Align::Right: return "right";
    }
    // This is reached only by a value outside the three enumerators.
    return "";
}

struct Visitor {
    std::string operator()(const TextItem& t) const {
        return fmt::format("text    {}  {}, {}{}: \"{}\"", at(t.box), fontText(t.font), alignText(t.align),
                           t.wrap ? ", wrap" : "", t.text);
    }
    std::string operator()(const LineItem& l) const {
        return fmt::format("line    {},{} -> {},{}  width {}", mmText(l.x1), mmText(l.y1), mmText(l.x2), mmText(l.y2),
                           mmText(l.width));
    }
    std::string operator()(const BoxItem& b) const {
        std::string s = fmt::format("box     {}  border {}", at(b.box), mmText(b.lineWidth));
        // Each colour channel prints as two hex digits, so (255, 0, 16) gives "#ff0010".
        if (b.fill) s += fmt::format("  fill #{:02x}{:02x}{:02x}", b.fill->r, b.fill->g, b.fill->b);
        return s;
    }
    std::string operator()(const PictureItem& p) const {
        return fmt::format("picture {}  {}", at(p.box), std::filesystem::path(p.file).filename().string());
    }
};

// The key is (top, left), so tuples compare rows first. A line uses its upper end's y and its
// leftmost end's x, whichever way it was drawn.
std::tuple<Unit, Unit> position(const Item& item) {
    return std::visit(
        [](const auto& i) -> std::tuple<Unit, Unit> {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return {std::min(i.y1, i.y2), std::min(i.x1, i.x2)};
            else
                return {i.box.y, i.box.x};
        },
        item);
}

}  // namespace

std::string textDump(const Document& document) {
    std::string out;
    const PageSetup& s = document.setup();
    for (int p = 0; p < document.pageCount(); ++p) {
        out += fmt::format("=== page {} of {} (A4 {}) ===\n", p + 1, document.pageCount(),
                           s.orientation == Orientation::Portrait ? "portrait" : "landscape");
        std::vector<std::pair<std::tuple<Unit, Unit>, std::string>> lines;
        for (const Item& item : document.pages()[p].items())
            lines.emplace_back(position(item), std::visit(Visitor{}, item));
        // A stable sort keeps the items at one position in the order they were drawn, so the
        // listing does not vary from run to run.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& l : lines) out += l.second + "\n";
    }
    return out;
}

}  // namespace rt::report
