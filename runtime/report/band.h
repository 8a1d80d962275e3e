#pragma once
// How a report declares its bands: each band is a height and a list of items placed
// inside it. Item texts are fixed, come from the report's fields (a callback over the
// current record), or are page numbers filled in once the page count is known.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/document.h"
#include "runtime/storage/record.h"
#include "runtime/values/decimal.h"

namespace rt::report {

// "Pág. 2 de 5" and the like, from the page number and the page count.
using PageText = std::function<std::string(int page, int pages)>;

struct BandItem {
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    std::string name;   // lets the report hide or show the item while it runs
    Rect rect;          // inside the band; a line runs from (x, y) to (x + w, y + h)
    std::string text;   // a fixed text, or a picture's file
    std::string field;  // when set, the text or the picture's file comes from this field
    PageText pageText;  // when set, the text is filled in after the layout
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    Unit lineWidth = 2;
    std::optional<Color> fill;
    bool hidden = false;  // hidden when the report starts
    // A field bound by its handle: the text is read from the report's record.
    std::function<std::string()> read;
    // A total: the exact sum of `amount` (or of the decimal text of `field`) over the
    // details the band closes: a group footer its group's, the report end all of them.
    bool total = false;
    std::function<Decimal()> amount;
    // The text breaks into as many lines of the item's height as its width needs; the
    // band grows by them and runs on over the next pages.
    bool grows = false;

    static BandItem label(Rect r, std::string text, Font font = {}, Align align = Align::Left);
    static BandItem value(Rect r, std::string field, Font font = {}, Align align = Align::Left);
    static BandItem pageNumber(Rect r, PageText text, Font font = {}, Align align = Align::Left);
    static BandItem line(Unit x1, Unit y1, Unit x2, Unit y2, Unit width = 2);
    static BandItem box(Rect r, Unit lineWidth = 2, std::optional<Color> fill = {});
    static BandItem picture(Rect r, std::string file);
    static BandItem pictureFrom(Rect r, std::string field);
    // The value of field `f` of `record` (which outlives the layout), as text.
    static BandItem value(Rect r, const Record& record, Fld f, Font font = {}, Align align = Align::Left);
    // The sum of the decimal field `f` of `record` over the details the band closes.
    static BandItem sum(Rect r, const Record& record, Fld f, Font font = {}, Align align = Align::Right);
    // The sum of the report field `field`, read as a decimal, likewise.
    static BandItem sum(Rect r, std::string field, Font font = {}, Align align = Align::Right);

    BandItem& named(std::string n) {
        name = std::move(n);
        return *this;
    }
    BandItem& wrapped() {
        wrap = true;
        return *this;
    }
    BandItem& hiddenAtStart() {
        hidden = true;
        return *this;
    }
    BandItem& growing() {
        grows = true;
        return *this;
    }
};

struct Band {
    std::string name;
    Unit height = 0;
    std::vector<BandItem> items;

    bool defined() const { return height > 0 || !items.empty(); }
};

// A group prints its header before the first detail of each value of `breakOn` (a field)
// and its footer after the last one.
struct Group {
    std::string breakOn;
    Band header;
    Band footer;
    bool newPage = false;  // the header starts a page of its own (unless the page is still empty)
};

struct ReportDefinition {
    std::string title;
    PageSetup page;
    Band pageHeader;            // at the top margin of every page
    Band pageFooter;            // at the bottom margin of every page
    std::vector<Group> groups;  // outermost first
    std::vector<Band> details;
    Band reportEnd;  // after the last group footer
};

}  // namespace rt::report
