// The birthday windows' pictures, drawn rather than shipped as files, registered under the
// names the windows give them.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shared/browse/pictures.h"

namespace matriz::birthdays {

namespace {

// A transparent picture of that size, drawn with smooth edges.
QPixmap drawn(int width, int height, void (*draw)(QPainter&)) {
    // The caller's draw function paints onto a pixmap first cleared to transparent, so only what
    // it draws is opaque.
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

void balloons(QPainter& p) {
    // Each balloon is a 40×52 ellipse at (x, y). Its string runs from the bottom centre (x+20,
    // y+52) to the shared point (60, 155) near the bottom of the 120×160 picture; the red
    // balloon's string, for example, starts at (35, 62). The highlight is a 9×13 translucent white
    // ellipse offset by (9, 8).
    const struct {
        int x, y;
        QColor c;
    } b[] = {{15, 10, QColor(220, 40, 60)}, {55, 0, QColor(40, 110, 220)}, {75, 35, QColor(250, 190, 30)}};
    for (const auto& x : b) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawLine(x.x + 20, x.y + 52, 60, 155);
        p.setPen(Qt::NoPen);
        p.setBrush(x.c);
        p.drawEllipse(x.x, x.y, 40, 52);
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawEllipse(x.x + 9, x.y + 8, 9, 13);
    }
}

void gift(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 160, 90));
    p.drawRect(15, 35, 70, 50);
    p.setBrush(QColor(40, 130, 70));
    // The lid is 80 wide at x 10, overhanging the 70-wide box by 5 on each side. The 12-wide
    // ribbon at x 44 is centred on 50, half the 100-wide picture.
    p.drawRect(10, 25, 80, 14);
    p.setBrush(QColor(230, 50, 70));
    p.drawRect(44, 25, 12, 60);
    p.setPen(QPen(QColor(230, 50, 70), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(30, 8, 20, 18);
    p.drawEllipse(50, 8, 20, 18);
}

void cake(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 120, 70));
    p.drawRoundedRect(10, 60, 80, 40, 6, 6);
    p.setBrush(QColor(250, 230, 240));
    p.drawRoundedRect(10, 55, 80, 14, 6, 6);
    for (int i = 0; i < 3; ++i) {
        // The candles stand at x 27, 47 and 67. Each 10-wide flame starts 2 to the left, so its
        // centre x+3 sits over the 6-wide candle's centre.
        const int x = 27 + i * 20;
        p.setBrush(QColor(80, 140, 230));
        p.drawRect(x, 32, 6, 24);
        p.setBrush(QColor(255, 170, 20));
        p.drawEllipse(x - 2, 18, 10, 14);
    }
    p.setPen(QColor(200, 30, 90));
    p.setFont(QFont("Arial", 9, QFont::Bold));
    p.drawText(QRect(0, 0, 100, 16), Qt::AlignCenter, "Happy Birthday");
}

// Runs during static initialisation of this file. Each name, which the list and form windows use,
// is registered with a function that draws the picture rather than with a drawn picture.
const bool registered = [] {
    sh::browse::registerPicture("Globos.gif", [] { return drawn(120, 160, balloons); });
    sh::browse::registerPicture("Regalo.gif", [] { return drawn(100, 90, gift); });
    sh::browse::registerPicture("HappyB.gif", [] { return drawn(100, 110, cake); });
    return true;
}();

}  // namespace

}  // namespace matriz::birthdays
