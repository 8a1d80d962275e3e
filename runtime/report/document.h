#pragma once
// The page model: what a report produced, page by page, as positioned items. Once a
// layout hands a Document over it does not change; every renderer reads the same model.
#include <string>
#include <variant>
#include <vector>

#include "runtime/report/units.h"

namespace rt::report {

// A text clipped to its box. A box of width 0 is sized to its text (nothing clips it
// on the right); with `wrap` the text breaks into lines at blanks inside the box.
struct TextItem {
    Rect box;
    std::string text;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
};

struct LineItem {
    Unit x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Unit width = 2;  // 0.2 mm
};

struct BoxItem {
    Rect box;
    Unit lineWidth = 2;  // 0 draws no border
    std::optional<Color> fill;
};

// An image file scaled into its box. A missing or unreadable file draws nothing.
struct PictureItem {
    Rect box;
    std::string file;
};

using Item = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

enum class Orientation { Portrait, Landscape };

// A4 paper. The margins bound the page header (top), the band width (left, right) and
// the page footer (bottom).
struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    Unit left = mm(10), top = mm(10), right = mm(10), bottom = mm(10);

    Unit paperWidth() const { return orientation == Orientation::Portrait ? mm(210) : mm(297); }
    Unit paperHeight() const { return orientation == Orientation::Portrait ? mm(297) : mm(210); }
};

class Page {
public:
    explicit Page(std::vector<Item> items) : items_(std::move(items)) {}
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

class Document {
public:
    Document() = default;
    Document(PageSetup setup, std::vector<Page> pages, std::string title = {})
        : setup_(setup), pages_(std::move(pages)), title_(std::move(title)) {}

    const PageSetup& setup() const { return setup_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool empty() const { return pages_.empty(); }
    // Shown as the preview's caption and the PDF's title.
    const std::string& title() const { return title_; }

private:
    PageSetup setup_;
    std::vector<Page> pages_;
    std::string title_;
};

}  // namespace rt::report
