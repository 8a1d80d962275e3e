/*
 * Checks rendered pages by drawing a hand-built Document to an image with pageImage and counting
 * dark pixels inside millimetre rectangles. It also drives PreviewDialog's page navigation and its
 * page-width fit after the window is shown and resized.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include "runtime/report/preview_dialog.h"
#include "runtime/report/render.h"

using namespace rt::report;

namespace {

// Dark pixels of `image` inside the millimetre rectangle [x0, x1) x [y0, y1).
int inkIn(const QImage& image, double dpi, double x0, double y0, double x1, double y1) {
    // Converts millimetres to pixels by truncation: at 150 dpi, 10 mm is 10 / 25.4 × 150 ≈ 59.05,
    // so pixel 59.
    auto px = [dpi](double mmv) { return static_cast<int>(mmv / 25.4 * dpi); };
    int ink = 0;
    for (int y = px(y0); y < px(y1); ++y)
        for (int x = px(x0); x < px(x1); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

Document oneText(TextItem t) { return Document(PageSetup{}, {Page({Item(std::move(t))})}); }

}  // namespace

TEST(RenderTest, TextIsClippedToItsBoxUnlessSizedToTheText) {
    const double dpi = 150;
    const std::string longText(40, 'W');
    struct Case {
        Unit width;
        bool inkBeyondBox;
    };
    // A 20 mm width must clip the 40 W's to the box, while a width of 0 sizes the box to the text,
    // so ink must appear past it.
    for (const Case& c : {Case{mm(20), false}, Case{0, true}}) {
        TextItem t;
        t.box = {mm(10), mm(10), c.width, mm(6)};
        t.text = longText;
        QImage image = pageImage(oneText(t), 0, dpi);
        EXPECT_GT(inkIn(image, dpi, 10, 10, 30, 16), 0) << "width " << c.width;
        // The box ends at 30 mm; the checked region starts 1 mm beyond it and spans 1 mm above and
        // below, so only text outside the box counts.
        EXPECT_EQ(inkIn(image, dpi, 31, 9, 100, 17) > 0, c.inkBeyondBox) << "width " << c.width;
    }
}

TEST(RenderTest, RightAlignedTextEndsAtTheRightOfItsBox) {
    const double dpi = 150;
    TextItem t;
    t.box = {mm(10), mm(10), mm(100), mm(6)};
    t.text = "1.234,50";
    t.align = Align::Right;
    QImage image = pageImage(oneText(t), 0, dpi);
    // The box spans 10–110 mm; the short right-aligned text must leave 10–80 mm blank and put ink
    // near the right edge.
    EXPECT_EQ(inkIn(image, dpi, 10, 10, 80, 16), 0);
    EXPECT_GT(inkIn(image, dpi, 95, 10, 110, 16), 0);
}

TEST(RenderTest, BoxFillAndLandscapePaper) {
    PageSetup landscape;
    landscape.orientation = Orientation::Landscape;
    // The box at x 250–270 mm lies on the sheet only in landscape, since portrait A4 is 210 mm
    // wide.
    Document doc(landscape, {Page({Item(BoxItem{{mm(250), mm(150), mm(20), mm(20)}, 0, Color{0, 0, 0}})})});
    QImage image = pageImage(doc, 0, 100);
    EXPECT_GT(image.width(), image.height());
    EXPECT_GT(inkIn(image, 100, 252, 152, 268, 168), 0);
    // Everything left of and above the box must stay white.
    EXPECT_EQ(inkIn(image, 100, 0, 0, 240, 140), 0);
}

TEST(PreviewDialogTest, MovesBetweenPages) {
    Document doc(PageSetup{}, {Page({}), Page({}), Page({})}, "Prueba");
    PreviewDialog dialog(doc);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Prueba"));
    EXPECT_EQ(dialog.pageCaption(), QStringLiteral("Página 1 de 3"));
    // Out-of-range indexes clamp: 5 shows the last page and -1 the first.
    dialog.showPage(5);
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(dialog.pageCaption(), QStringLiteral("Página 3 de 3"));
    dialog.showPage(-1);
    EXPECT_EQ(dialog.currentPage(), 0);
    dialog.setCopies(3);
    EXPECT_EQ(dialog.copies(), 3);
}

// "Ancho de página" draws the page across the room the window gives it once shown, and
// follows the window when it is resized.
TEST(PreviewDialogTest, PageWidthFillsTheWindowOnceShown) {
    Document doc(PageSetup{}, {Page({Item(BoxItem{{mm(10), mm(10), mm(20), mm(20)}, 2, {}})})}, "Ancho");
    PreviewDialog dialog(doc);
    // The room across is known only once the dialog is shown and its events are processed, so
    // nothing is measured before that.
    dialog.show();
    QApplication::processEvents();
    const int first = dialog.roomAcross();
    EXPECT_GT(first, 700);
    EXPECT_NEAR(dialog.pageWidthShown(), first, 2);

    // Widening the window by 300 pixels must give the page more than 250 of them, and the page
    // must follow within 2 pixels.
    dialog.resize(dialog.width() + 300, dialog.height());
    QApplication::processEvents();
    EXPECT_GT(dialog.roomAcross(), first + 250);
    EXPECT_NEAR(dialog.pageWidthShown(), dialog.roomAcross(), 2);
}
