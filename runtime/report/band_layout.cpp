#include "runtime/report/band_layout.h"

#include <algorithm>
#include <stdexcept>

namespace rt::report {

BandLayout::BandLayout(ReportDefinition definition, FieldSource fields)
    : def_(std::move(definition)), fields_(std::move(fields)), breakValues_(def_.groups.size()) {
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
}

void BandLayout::printDetail(std::string_view detail) {
    if (finished_) throw std::logic_error("report already finished");
    const Band* band = nullptr;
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
        if (broken == def_.groups.size() && breakValues_[g] != values[g]) broken = g;
    }
    if (anyDetail_) printFooters(broken);
    for (std::size_t g = broken; g < def_.groups.size(); ++g) {
        breakValues_[g] = values[g];
        if (def_.groups[g].header.defined()) place(def_.groups[g].header, fields_);
    }
    place(*band, fields_);
    anyDetail_ = true;

    lastDetailFields_.clear();
    for (const Group& g : def_.groups)
        for (const BandItem& i : g.footer.items)
            if (!i.field.empty()) lastDetailFields_[i.field] = fields_(i.field);
}

void BandLayout::printFooters(std::size_t fromGroup) {
    FieldSource kept = [this](std::string_view field) {
        auto it = lastDetailFields_.find(field);
        return it == lastDetailFields_.end() ? std::string() : it->second;
    };
    for (std::size_t g = def_.groups.size(); g-- > fromGroup;)
        if (def_.groups[g].footer.defined()) place(def_.groups[g].footer, kept);
}

void BandLayout::setHidden(std::string_view item, bool hidden) {
    auto it = hidden_.find(item);
    if (it == hidden_.end())
        hidden_.emplace(std::string(item), hidden);
    else
        it->second = hidden;
}

void BandLayout::endPage() {
    if (pageOpen_) closePage();
}

Document BandLayout::finish() {
    if (!finished_) {
        if (anyDetail_) {
            printFooters(0);
            if (def_.reportEnd.defined()) place(def_.reportEnd, fields_);
        }
        if (pageOpen_) closePage();
        const int count = static_cast<int>(pages_.size());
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

Unit BandLayout::bodyTop() const { return def_.page.top + def_.pageHeader.height; }

Unit BandLayout::bodyBottom() const {
    return def_.page.paperHeight() - def_.page.bottom - def_.pageFooter.height;
}

void BandLayout::place(const Band& band, const FieldSource& fields) {
    if (!pageOpen_) {
        openPage();
    } else if (cursor_ + band.height > bodyBottom() && cursor_ > bodyTop()) {
        // A band taller than the whole body still prints, cut by the page.
        closePage();
        openPage();
    }
    emitBand(band, def_.page.left, cursor_, fields);
    cursor_ += band.height;
}

void BandLayout::openPage() {
    pages_.emplace_back();
    pageOpen_ = true;
    if (def_.pageHeader.defined()) emitBand(def_.pageHeader, def_.page.left, def_.page.top, fields_);
    cursor_ = bodyTop();
}

void BandLayout::closePage() {
    if (def_.pageFooter.defined()) emitBand(def_.pageFooter, def_.page.left, bodyBottom(), fields_);
    pageOpen_ = false;
}

bool BandLayout::isHidden(const BandItem& item) const {
    if (item.name.empty()) return false;
    auto it = hidden_.find(item.name);
    return it != hidden_.end() && it->second;
}

void BandLayout::emitBand(const Band& band, Unit x, Unit y, const FieldSource& fields) {
    std::vector<Item>& page = pages_.back();
    for (const BandItem& i : band.items) {
        if (isHidden(i)) continue;
        const Rect r{i.rect.x + x, i.rect.y + y, i.rect.w, i.rect.h};
        switch (i.kind) {
        case BandItem::Kind::Text: {
            TextItem t;
            t.box = r;
            t.font = i.font;
            t.align = i.align;
            t.wrap = i.wrap;
            if (i.pageText) {
                pageTexts_.push_back({static_cast<int>(pages_.size()) - 1, page.size(), i.pageText});
            } else {
                t.text = i.field.empty() ? i.text : fields(i.field);
                if (t.text.empty()) break;
            }
            page.emplace_back(std::in_place_type<TextItem>, std::move(t));
            break;
        }
        case BandItem::Kind::Line:
            page.emplace_back(std::in_place_type<LineItem>,
                              LineItem{r.x, r.y, r.x + r.w, r.y + r.h, i.lineWidth});
            break;
        case BandItem::Kind::Box:
            page.emplace_back(std::in_place_type<BoxItem>, BoxItem{r, i.lineWidth, i.fill});
            break;
        case BandItem::Kind::Picture: {
            PictureItem p;
            p.box = r;
            p.file = i.field.empty() ? i.text : fields(i.field);
            if (!p.file.empty()) page.emplace_back(std::in_place_type<PictureItem>, std::move(p));
            break;
        }
        }
    }
}

}  // namespace rt::report
