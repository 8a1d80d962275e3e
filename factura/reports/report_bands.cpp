/*
 * Turns millimetre positions into report band items and builds the bands the invoice reports
 * share. Each Sheet call appends one item to its band and returns the Sheet, so calls chain.
 * band() returns a copy, so the sheet can keep growing afterwards. invoicePageHeader, centreBlock
 * and blankPageFooter build whole bands this way, while signerItems adds its items to a sheet the
 * caller supplies.
 */
#include "factura/reports/report_bands.h"

#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {
// Every item rectangle passes through mm, so callers give positions and sizes in millimetres.
Rect at(double x, double y, double w, double h) { return {mm(x), mm(y), mm(w), mm(h)}; }
// Default item height in millimetres, used for labels and small-font values.
constexpr double kRow = 4;
}  // namespace

Font arial(double size, bool bold) { return Font{"Arial", size, bold}; }

Sheet::Sheet(std::string name, double height) {
    band_.name = std::move(name);
    band_.height = mm(height);
}

// A width of 0 lets the label size itself to its text.
Sheet& Sheet::label(double x, double y, std::string text, Font font) {
    band_.items.push_back(BandItem::label(at(x, y, 0, kRow), std::move(text), font));
    return *this;
}

Sheet& Sheet::text(double x, double y, double w, std::string text, Font font, Align align) {
    band_.items.push_back(BandItem::label(at(x, y, w, kRow), std::move(text), font, align));
    return *this;
}

Sheet& Sheet::value(double x, double y, double w, std::string field, Font font, Align align) {
    // The tests are strictly "greater than": arial(8) gets the 4 mm row, arial(12) and arial(14)
    // get 6 mm, and arial(18) gets 8.5 mm.
    const double h = font.size > 14 ? 8.5 : font.size > 10 ? 6 : kRow;  // the line of the font
    band_.items.push_back(BandItem::value(at(x, y, w, h), std::move(field), font, align));
    return *this;
}

Sheet& Sheet::wrapped(double x, double y, double w, double h, std::string field, Font font) {
    band_.items.push_back(BandItem::value(at(x, y, w, h), std::move(field), font).wrapped());
    return *this;
}

Sheet& Sheet::line(double x1, double y1, double x2, double y2) {
    band_.items.push_back(BandItem::line(mm(x1), mm(y1), mm(x2), mm(y2), 2));
    return *this;
}

Sheet& Sheet::box(double x, double y, double w, double h) {
    band_.items.push_back(BandItem::box(at(x, y, w, h)));
    return *this;
}

Sheet& Sheet::picture(double x, double y, double w, double h, std::string field) {
    band_.items.push_back(BandItem::pictureFrom(at(x, y, w, h), std::move(field)));
    return *this;
}

// Walks back from the most recently added item. A count larger than the band's item count stops at
// the first item.
Sheet& Sheet::named(std::string name, int count) {
    for (int i = 0; i < count && i < int(band_.items.size()); ++i) band_.items[band_.items.size() - 1 - i].name = name;
    return *this;
}

// With the default width r is 0, so the right-hand items keep their usual places. A width of 277,
// for example, shifts them 87 mm right and widens the coverage name to 224 mm.
Band invoicePageHeader(double width) {
    const double r = width - 190;  // the right-hand items follow the band's width
    Sheet s("pageHeader", 34);
    s.value(0, 0, width, "centreName", Font{"Bookman Old Style", 18, true}, Align::Center);
    s.label(0, 9, "COBERTURA:", arial(14, true));
    s.value(36, 9.5, 16, "coverageCode", arial(12, true));
    s.value(53, 9, 137 + r, "coverageName", arial(14, true));
    s.line(0, 16, width, 16);
    s.label(0, 17.5, "Periodo:", arial(8, true));
    s.value(13, 17.5, 40, "period");
    s.value(60, 17.5, 60, "presentationName", arial(9, true));
    s.label(130 + r, 17.5, "Impreso:", arial(8, true));
    s.value(143 + r, 17.5, 20, "printed");
    s.label(168 + r, 17.5, "Pag.Nro:", arial(8, true));
    Band b = s.band();
    // Sheet has no page-number item, so the page number is appended to the built band directly;
    // its formatter uses only the page number.
    b.items.push_back(BandItem::pageNumber(at(182 + r, 17.5, 8, kRow),
                                           [](int page, int) { return rt::format(page, "@N_2"); }, arial(8),
                                           Align::Right));
    b.items.push_back(BandItem::value(at(0, 25, width, 7), "title", arial(14, true), Align::Center));
    return b;
}

// Without the mail row, both the band and its frame are 4 mm shorter, so there is always 2 mm
// below the frame.
Band centreBlock(bool withMail) {
    Sheet s("centre", withMail ? 33 : 29);
    s.box(0, 0, 190, withMail ? 31 : 27);
    s.label(2, 1, "Centro:").value(24, 0.5, 120, "centreName", arial(12, true));
    s.label(2, 7, "Nro. de Cuenta:").value(24, 7, 20, "centreCode");
    s.label(60, 7, "Nro. INCUCAI:").value(80, 7, 30, "centreIncucai");
    s.label(120, 7, "Nro.CUIT:").value(136, 7, 40, "centreCuit");
    s.label(2, 11, "Nro.SSS:").value(24, 11, 30, "centreSss");
    s.label(60, 11, "Fecha Vto. SSS:").value(84, 11, 20, "centreSssDue");
    s.label(2, 15, "Dirección:").value(24, 15, 160, "centreAddress");
    s.label(2, 19, "Localidad:").value(24, 19, 160, "centreLocality");
    s.label(2, 23, "Teléfono:").value(24, 23, 160, "centrePhone");
    if (withMail) s.label(2, 27, "Mail:").value(24, 27, 160, "centreMail");
    return s.band();
}

// The rule sits 1 mm below the 14 mm image, with the doctor and registration texts under it, so
// the block reaches about 24 mm below y.
void signerItems(Sheet& s, double x, double y) {
    s.picture(x, y, 40, 14, "signature");
    s.line(x, y + 15, x + 50, y + 15);
    s.value(x, y + 15.5, 80, "doctor", arial(8));
    s.value(x, y + 19.5, 60, "registration", arial(7));
}

Band blankPageFooter() { return Band{"pageFooter", mm(5), {BandItem::label({0, 0, 0, mm(4)}, "", arial(8, true))}}; }

}  // namespace factura::reports
