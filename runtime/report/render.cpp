/*
 * Draws the page model on a QPainter by turning report units into device pixels, and builds the
 * preview image, the PDF and the printout on top of that. paintPage holds the only drawing code,
 * so all three outputs place their items the same way. Each target is set to A4 in the document's
 * orientation with zero margins, or is an image of that exact size, so the painter's origin is the
 * paper's corner. The report's own margins are already in the items' positions.
 */
#include "runtime/report/render.h"

#include <algorithm>

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace rt::report {

namespace {

// The scale is dots per inch divided by the report units in an inch.
struct Mapper {
    double scale;  // device pixels per report unit
    QPointF origin;
    double len(Unit u) const { return u * scale; }
    QPointF point(Unit x, Unit y) const { return origin + QPointF(x * scale, y * scale); }
    QRectF rect(const Rect& r) const { return {point(r.x, r.y), QSizeF(len(r.w), len(r.h))}; }
};

QFont qfont(const Font& f) {
    QFont q(QString::fromStdString(f.family));
    // Font sizes are in points, which the painter turns into pixels by the device's logical
    // resolution; that is why paintPage must get that same resolution.
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Keep the outline metrics at every resolution, so that preview, print and PDF
    // break lines alike.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

void paintText(QPainter& p, const Mapper& m, const TextItem& t) {
    p.setFont(qfont(t.font));
    p.setPen(Qt::black);
    // Text always hangs from the top of its box; only the horizontal alignment comes from the
    // item.
    int flags = Qt::AlignTop | (t.align == Align::Center  ? Qt::AlignHCenter
                                : t.align == Align::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft);
    if (t.wrap) flags |= Qt::TextWordWrap;
    QRectF box = m.rect(t.box);
    // drawText clips to the box; a box of width or height 0 is sized to the text.
    if (t.box.w == 0 || t.box.h == 0) {
        flags |= Qt::TextDontClip;
        if (t.box.w == 0) box.setWidth(0);
        if (t.box.h == 0) box.setHeight(0);
    }
    p.drawText(box, flags, QString::fromStdString(t.text));
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerInch, QPointF origin) {
    Mapper m{dotsPerInch / (25.4 * kUnitsPerMm), origin};
    // save() and restore() leave the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Item& item : page.items()) {
        if (auto t = std::get_if<TextItem>(&item)) {
            paintText(painter, m, *t);
        } else if (auto l = std::get_if<LineItem>(&item)) {
            // The pen is at least one device pixel wide, so a 0.2 mm line (about 0.76 px at 96
            // dpi) still shows in a preview. A flat cap keeps the line from running past its end
            // points.
            QPen pen(Qt::black, std::max(m.len(l->width), 1.0));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(m.point(l->x1, l->y1), m.point(l->x2, l->y2));
        } else if (auto b = std::get_if<BoxItem>(&item)) {
            painter.setBrush(b->fill ? QBrush(QColor(b->fill->r, b->fill->g, b->fill->b)) : QBrush(Qt::NoBrush));
            painter.setPen(b->lineWidth > 0 ? QPen(Qt::black, m.len(b->lineWidth)) : QPen(Qt::NoPen));
            painter.drawRect(m.rect(b->box));
            // The brush is reset so that a box's fill does not carry over to the items painted
            // after it.
            painter.setBrush(Qt::NoBrush);
        } else if (auto pic = std::get_if<PictureItem>(&item)) {
            // The picture is read from its file each time a page is painted; a null image draws
            // nothing.
            QImage image(QString::fromStdString(pic->file));
            if (!image.isNull()) painter.drawImage(m.rect(pic->box), image);
        }
    }
    painter.restore();
}

QImage pageImage(const Document& document, int page, double dotsPerInch) {
    const PageSetup& s = document.setup();
    const double scale = dotsPerInch / (25.4 * kUnitsPerMm);
    // The image is the paper at this resolution: A4 portrait at 96 dpi is 794 by 1123 pixels.
    QImage image(qRound(s.paperWidth() * scale), qRound(s.paperHeight() * scale), QImage::Format_RGB32);
    // The image's logical resolution must match dotsPerInch for the point sizes to scale right; 96
    // dpi is about 3780 dots per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // at() throws when the page number is out of range.
    paintPage(painter, document.pages().at(page), dotsPerInch);
    return image;
}

namespace {

QPageLayout a4Layout(const PageSetup& s) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       s.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

}  // namespace

bool writePdf(const Document& document, const std::filesystem::path& file, std::string* error) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setPageLayout(a4Layout(document.setup()));
    writer.setTitle(QString::fromStdString(document.title()));
    writer.setCreator(QStringLiteral("Tarvio"));
    // paintPage receives the writer's resolution, so the PDF is drawn at 1200 dots per inch.
    writer.setResolution(1200);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0) writer.newPage();
        paintPage(painter, document.pages()[p], writer.resolution());
    }
    painter.end();
    return true;
}

bool printDocument(const Document& document, QPrinter& printer, int copies) {
    copies = std::max(copies, 1);
    // With full page, the painter's origin is the paper's corner and not the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(a4Layout(document.setup()));
    printer.setDocName(QString::fromStdString(document.title()));
    int passes = copies;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        passes = 1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double dpi = printer.logicalDpiX();
    for (int pass = 0; pass < passes; ++pass)
        for (int p = 0; p < document.pageCount(); ++p) {
            // A page feed comes before every page but the very first. Without driver copies, 3
            // copies of pages 1 to n print as 1 to n three times in a row.
            if (pass > 0 || p > 0) printer.newPage();
            paintPage(painter, document.pages()[p], dpi);
        }
    painter.end();
    return true;
}

}  // namespace rt::report
