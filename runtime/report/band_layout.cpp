/*
 * Lays out a ReportDefinition into pages of positioned items. Each printDetail compares the group
 * break fields, prints the footers of broken groups and the headers of the new ones, then places
 * the detail band. place fits a band at cursor_ between the page header and footer, opening and
 * closing pages as needed and spreading growing text over pages. Totals accumulate per footer item
 * and restart after their footer prints, while footers read fields saved at the previous detail.
 * finish prints the last footers, fills page-number texts with the final page count and builds the
 * Document once.
 */
#include "runtime/report/band_layout.h"

#include <algorithm>
#include <stdexcept>

namespace rt::report {

// totals_, lastDetailReads_ and the pages' bands hold pointers to items inside def_, so def_ is
// moved in first and its bands are not changed afterwards.
BandLayout::BandLayout(ReportDefinition definition, FieldSource fields, TextMeasure measure)
    : def_(std::move(definition)),
      fields_(std::move(fields)),
      breakValues_(def_.groups.size()),
      measure_(std::move(measure)) {
    // emplace keeps the first flag when two items share a name.
    auto seed = [this](const Band& b) {
        for (const BandItem& i : b.items)
            if (!i.name.empty()) hidden_.emplace(i.name, i.hidden);
    };
    seed(def_.pageHeader);
    seed(def_.pageFooter);
    seed(def_.reportEnd);
    for (const Group& g : def_.groups) {
        seed(g.header);
        seed(g.footer);
    }
    for (const Band& d : def_.details) seed(d);
    // Only report-end and group-footer items are entered; a total anywhere else has no entry and
    // textOf prints it empty.
    auto totals = [this](const Band& b) {
        for (const BandItem& i : b.items)
            if (i.total) totals_[&i] = Decimal();
    };
    totals(def_.reportEnd);
    for (const Group& g : def_.groups) totals(g.footer);
}

void BandLayout::printDetail(std::string_view detail) {
    // Once finish has run, no more details are accepted.
    if (finished_) throw std::logic_error("report already finished");
    const Band* band = nullptr;
    // An empty name takes the first detail band.
    for (const Band& d : def_.details)
        if (detail.empty() || d.name == detail) {
            band = &d;
            break;
        }
    if (!band) throw std::invalid_argument("no detail band " + std::string(detail));

    // The outermost group whose value changed breaks every group inside it as well.
    std::size_t broken = def_.groups.size();
    std::vector<std::string> values(def_.groups.size());
    for (std::size_t g = 0; g < def_.groups.size(); ++g) {
        values[g] = fields_(def_.groups[g].breakOn);
        // broken is the first group whose value changed: with groups (region, city) and only the
        // city changing, broken is 1 and the region header does not print again.
        if (broken == def_.groups.size() && breakValues_[g] != values[g]) broken = g;
    }
    // No footers before the first detail, which prints only the headers.
    if (anyDetail_) printFooters(broken);
    for (std::size_t g = broken; g < def_.groups.size(); ++g) {
        breakValues_[g] = values[g];
        // The page closes only when its body already holds something.
        if (def_.groups[g].newPage && pageOpen_ && cursor_ > bodyTop()) closePage();
        if (def_.groups[g].header.defined()) place(def_.groups[g].header, fields_);
    }
    place(*band, fields_);
    anyDetail_ = true;
    // Added after the broken footers were printed and restarted, so this detail counts toward its
    // new group.
    addToTotals();

    // Snapshot of the footer texts at this detail, printed by printFooters when the next detail
    // has already changed the record.
    lastDetailFields_.clear();
    lastDetailReads_.clear();
    for (const Group& g : def_.groups)
        for (const BandItem& i : g.footer.items) {
            if (i.read)
                lastDetailReads_[&i] = i.read();
            else if (!i.field.empty() && !i.total)
                lastDetailFields_[i.field] = fields_(i.field);
        }
}

Decimal BandLayout::amountOf(const BandItem& item) const {
    if (item.amount) return item.amount();
    const std::string text = fields_(item.field);
    // A blank or all-space field counts as zero; any other text that does not parse throws.
    if (text.find_first_not_of(' ') == std::string::npos) return Decimal();
    auto value = Decimal::parse(text);
    if (!value) throw std::invalid_argument("report field " + item.field + " is not a number: \"" + text + "\"");
    return *value;
}

void BandLayout::addToTotals() {
    // Each detail adds its amount to every total at once, group footers and report end alike.
    for (auto& [item, sum] : totals_) sum += amountOf(*item);
}

void BandLayout::resetTotals(const Band& band) {
    for (const BandItem& i : band.items)
        if (i.total) totals_[&i] = Decimal();
}

void BandLayout::printFooters(std::size_t fromGroup) {
    // Footers see the last detail's saved field values; a field not saved reads as empty.
    FieldSource kept = [this](std::string_view field) {
        auto it = lastDetailFields_.find(field);
        return it == lastDetailFields_.end() ? std::string() : it->second;
    };
    // While set, textOf gives read items their saved values instead of calling them.
    footers_ = true;
    // Innermost group first, down to fromGroup; each total restarts after its footer prints, so it
    // covers only its own group.
    for (std::size_t g = def_.groups.size(); g-- > fromGroup;) {
        if (def_.groups[g].footer.defined()) place(def_.groups[g].footer, kept);
        resetTotals(def_.groups[g].footer);
    }
    footers_ = false;
}

void BandLayout::setHidden(std::string_view item, bool hidden) {
    // A name no item has is still kept, and takes effect if an item with that name is placed
    // later.
    auto it = hidden_.find(item);
    if (it == hidden_.end())
        hidden_.emplace(std::string(item), hidden);
    else
        it->second = hidden;
}

void BandLayout::endPage() {
    if (pageOpen_) closePage();
}

// A second call returns the same Document without laying anything out again.
Document BandLayout::finish() {
    if (!finished_) {
        // Without a detail neither footers nor the report end print, and pages_ stays empty unless
        // endPage or a band opened a page.
        if (anyDetail_) {
            printFooters(0);
            if (def_.reportEnd.defined()) place(def_.reportEnd, fields_);
        }
        if (pageOpen_) closePage();
        const int count = static_cast<int>(pages_.size());
        // The page index is zero-based, so the third of five pages gets (3, 5).
        for (PendingPageText& p : pageTexts_)
            std::get<TextItem>(pages_[p.page][p.item]).text = p.text(p.page + 1, count);
        std::vector<Page> pages;
        pages.reserve(pages_.size());
        for (auto& items : pages_) pages.emplace_back(std::move(items));
        document_.emplace(def_.page, std::move(pages), def_.title);
        pages_.clear();
        pageTexts_.clear();
        finished_ = true;
    }
    return *document_;
}

// The body starts below the page header and ends above the footer.
Unit BandLayout::bodyTop() const { return def_.page.top + def_.pageHeader.height; }

Unit BandLayout::bodyBottom() const { return def_.page.paperHeight() - def_.page.bottom - def_.pageFooter.height; }

void BandLayout::place(const Band& band, const FieldSource& fields) {
    Rows rows;
    // The band needs as many rows as its longest growing item has lines, and at least one.
    std::size_t total = 1;
    for (const BandItem& i : band.items)
        if (i.grows && i.kind == BandItem::Kind::Text && !isHidden(i)) {
            auto lines = breakLines(textOf(i, fields), i.rect.w, i.font, measure_);
            total = std::max(total, lines.size());
            rows.lines[&i] = std::move(lines);
        }
    // The height of rows [first, first + count): the whole band for the first rows, only
    // the growing items' lines after them.
    auto height = [&](std::size_t first, std::size_t count) {
        // With band height 10 and a growing item of line height 4 and three lines, rows 0 to 3
        // take max(10, 10 + 12 - 4) = 18; rows 1 to 3 on a later page take 8.
        Unit h = first == 0 ? band.height : 0;
        for (const auto& entry : rows.lines) {
            const Unit line = entry.first->rect.h;
            const Unit rowsHigh = static_cast<Unit>(count) * line;
            h = std::max(h, first == 0 ? band.height + rowsHigh - line : rowsHigh);
        }
        return h;
    };
    if (!pageOpen_) openPage();
    while (rows.first < total) {
        const Unit room = bodyBottom() - cursor_;
        std::size_t count = 0;
        while (rows.first + count < total && height(rows.first, count + 1) <= room) ++count;
        if (count == 0) {
            // Nothing fits on a page that has content: the band moves to a fresh page and is
            // measured again.
            if (cursor_ > bodyTop()) {
                closePage();
                openPage();
                continue;
            }
            count = 1;  // taller than the whole body: it prints, cut by the page
        }
        rows.count = count;
        emitBand(band, def_.page.left, cursor_, fields, &rows);
        cursor_ += height(rows.first, count);
        rows.first += count;
        // Rows remain, so they continue on the next page.
        if (rows.first < total) {
            closePage();
            openPage();
        }
    }
}

std::string BandLayout::textOf(const BandItem& i, const FieldSource& fields) const {
    if (i.total) {
        auto it = totals_.find(&i);
        // A total with no entry prints as empty text.
        return it == totals_.end() ? std::string() : it->second.toString();
    }
    if (i.read) {
        if (footers_) {
            auto it = lastDetailReads_.find(&i);
            return it == lastDetailReads_.end() ? std::string() : it->second;
        }
        return i.read();
    }
    // Without a field the fixed text is used.
    return i.field.empty() ? i.text : fields(i.field);
}

void BandLayout::openPage() {
    pages_.emplace_back();
    pageOpen_ = true;
    // The page header takes the fields as they are when the page opens.
    if (def_.pageHeader.defined()) emitBand(def_.pageHeader, def_.page.left, def_.page.top, fields_);
    cursor_ = bodyTop();
}

void BandLayout::closePage() {
    if (def_.pageFooter.defined()) emitBand(def_.pageFooter, def_.page.left, bodyBottom(), fields_);
    pageOpen_ = false;
}

// Items without a name, or with a name never set hidden, are shown.
bool BandLayout::isHidden(const BandItem& item) const {
    if (item.name.empty()) return false;
    auto it = hidden_.find(item.name);
    return it != hidden_.end() && it->second;
}

void BandLayout::emitBand(const Band& band, Unit x, Unit y, const FieldSource& fields, const Rows* rows) {
    std::vector<Item>& page = pages_.back();
    // After its first rows a growing band prints only its growing items' further lines,
    // from the top of the page's body.
    const bool continued = rows && rows->first > 0;
    for (const BandItem& i : band.items) {
        if (isHidden(i) || (continued && !i.grows)) continue;
        // Continued rows are placed at the given y, the body top, ignoring the item's own y.
        const Rect r{i.rect.x + x, (continued ? 0 : i.rect.y) + y, i.rect.w, i.rect.h};
        switch (i.kind) {
        case BandItem::Kind::Text: {
            TextItem t;
            t.box = r;
            t.font = i.font;
            t.align = i.align;
            t.wrap = i.wrap;
            if (i.pageText) {
                // Recorded by page and item index; finish fills the text of the item emplaced
                // below with empty text.
                pageTexts_.push_back({static_cast<int>(pages_.size()) - 1, page.size(), i.pageText});
            } else if (rows && i.grows) {
                // The item's rows of this page, one under the other.
                auto it = rows->lines.find(&i);
                // This item has no lines left for these rows, so nothing is emitted.
                if (it == rows->lines.end() || rows->first >= it->second.size()) break;
                const std::size_t end = std::min(it->second.size(), rows->first + rows->count);
                for (std::size_t r = rows->first; r < end; ++r) t.text += (r > rows->first ? "\n" : "") + it->second[r];
                // The box is as high as the rows shown, each one item height.
                t.box.h = static_cast<Unit>(end - rows->first) * i.rect.h;
                t.wrap = false;
                if (t.text.empty()) break;
            } else {
                t.text = textOf(i, fields);
                // Empty texts are not emitted.
                if (t.text.empty()) break;
            }
            page.emplace_back(std::in_place_type<TextItem>, std::move(t));
            break;
        }
        case BandItem::Kind::Line:
            // The endpoints come back from the rect's origin plus its offsets.
            page.emplace_back(std::in_place_type<LineItem>, LineItem{r.x, r.y, r.x + r.w, r.y + r.h, i.lineWidth});
            break;
        case BandItem::Kind::Box:
            page.emplace_back(std::in_place_type<BoxItem>, BoxItem{r, i.lineWidth, i.fill});
            break;
        case BandItem::Kind::Picture: {
            PictureItem p;
            p.box = r;
            p.file = i.field.empty() ? i.text : fields(i.field);
            // A picture with no file name is skipped.
            if (!p.file.empty()) page.emplace_back(std::in_place_type<PictureItem>, std::move(p));
            break;
        }
        }
    }
}

// Reports a field the report lacks by throwing invalid_argument.
void unknownField(std::string_view field) {
    throw std::invalid_argument("the report has no field " + std::string(field));
}

}  // namespace rt::report
