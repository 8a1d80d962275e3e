/*
 * Fills a BandItem for each kind of content. value, pageNumber and both sum forms start from
 * label, so they share its rect, font and alignment, then set the one member that says where the
 * text comes from: field, read, pageText, amount or the total flag.
 */
#include "runtime/report/band.h"

namespace rt::report {

BandItem BandItem::label(Rect r, std::string text, Font font, Align align) {
    BandItem i;
    i.rect = r;
    i.text = std::move(text);
    i.font = std::move(font);
    i.align = align;
    return i;
}

BandItem BandItem::value(Rect r, std::string field, Font font, Align align) {
    BandItem i = label(r, {}, std::move(font), align);
    i.field = std::move(field);
    return i;
}

BandItem BandItem::pageNumber(Rect r, PageText text, Font font, Align align) {
    BandItem i = label(r, {}, std::move(font), align);
    i.pageText = std::move(text);
    return i;
}

BandItem BandItem::line(Unit x1, Unit y1, Unit x2, Unit y2, Unit width) {
    BandItem i;
    i.kind = Kind::Line;
    // The line's end is kept as offsets that may be negative: (10,5) to (4,5) gives w -6 and h 0.
    i.rect = {x1, y1, x2 - x1, y2 - y1};
    i.lineWidth = width;
    return i;
}

BandItem BandItem::box(Rect r, Unit lineWidth, std::optional<Color> fill) {
    BandItem i;
    i.kind = Kind::Box;
    i.rect = r;
    i.lineWidth = lineWidth;
    i.fill = fill;
    return i;
}

BandItem BandItem::picture(Rect r, std::string file) {
    BandItem i;
    i.kind = Kind::Picture;
    i.rect = r;
    i.text = std::move(file);
    return i;
}

BandItem BandItem::pictureFrom(Rect r, std::string field) {
    // The file name is left empty here; the field supplies it at layout time.
    BandItem i = picture(r, {});
    i.field = std::move(field);
    return i;
}

BandItem BandItem::value(Rect r, const Record& record, Fld f, Font font, Align align) {
    BandItem i = label(r, {}, std::move(font), align);
    // The record is captured by reference, so each call reads whatever value it holds at that
    // moment.
    i.read = [&record, f] { return record.getString(f); };
    return i;
}

BandItem BandItem::sum(Rect r, const Record& record, Fld f, Font font, Align align) {
    BandItem i = label(r, {}, std::move(font), align);
    i.total = true;
    // Read once per detail, when the layout adds that detail to its totals.
    i.amount = [&record, f] { return record.getDecimal(f); };
    return i;
}

BandItem BandItem::sum(Rect r, std::string field, Font font, Align align) {
    BandItem i = label(r, {}, std::move(font), align);
    i.total = true;
    i.field = std::move(field);
    return i;
}

}  // namespace rt::report
