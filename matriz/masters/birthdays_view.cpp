/*
 * Shows the birthday list and form in Qt windows with drawn pictures in a column added on the
 * right, then hands the controls to the window resizer. Each constructor widens the layout's right
 * margin to reserve the column and creates the picture labels. windowOpened places the pictures
 * against the right edge, and prepareResizer then removes the layout and makes the current size
 * the minimum. After that, windowResized moves the controls through RESIZECONTROLS and
 * windowClosed releases the resizer state. ABMCUMPLES and UPDATECUMPLES build and open the logic,
 * and they run a window only if opening did not end it.
 */
#include "matriz/masters/birthdays_view.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "matriz/masters/birthdays.h"
#include "shared/browse/procedures.h"

namespace matriz::birthdays {

namespace {

// The list reserves this width, and the form reserves 120.
constexpr int kPictureColumn = 140;  // room on the right of the laid-out controls

// The windows' pictures, drawn rather than shipped as files.
QPixmap balloons() {
    QPixmap pm(120, 160);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Each balloon is a 40×52 ellipse with its string running from its bottom centre to (60, 155).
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
    return pm;
}

QPixmap gift() {
    QPixmap pm(100, 90);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 160, 90));
    p.drawRect(15, 35, 70, 50);
    p.setBrush(QColor(40, 130, 70));
    p.drawRect(10, 25, 80, 14);
    p.setBrush(QColor(230, 50, 70));
    p.drawRect(44, 25, 12, 60);
    p.setPen(QPen(QColor(230, 50, 70), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(30, 8, 20, 18);
    p.drawEllipse(50, 8, 20, 18);
    return pm;
}

QPixmap cake() {
    QPixmap pm(100, 110);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 120, 70));
    p.drawRoundedRect(10, 60, 80, 40, 6, 6);
    p.setBrush(QColor(250, 230, 240));
    p.drawRoundedRect(10, 55, 80, 14, 6, 6);
    for (int i = 0; i < 3; ++i) {
        const int x = 27 + i * 20;
        p.setBrush(QColor(80, 140, 230));
        p.drawRect(x, 32, 6, 24);
        p.setBrush(QColor(255, 170, 20));
        p.drawEllipse(x - 2, 18, 10, 14);
    }
    p.setPen(QColor(200, 30, 90));
    p.setFont(QFont("Arial", 9, QFont::Bold));
    p.drawText(QRect(0, 0, 100, 16), Qt::AlignCenter, "Happy Birthday");
    return pm;
}

// With scaled contents, the pixmap follows the label's size, so the resizer can stretch the
// picture. The label starts at the pixmap's size.
QLabel* picture(QWidget* window, const char* name, const QPixmap& pm) {
    auto* l = new QLabel(window);
    l->setObjectName(name);
    l->setPixmap(pm);
    l->setScaledContents(true);
    l->resize(pm.size());
    return l;
}

// The layout has placed the controls: they keep those places, the window may only grow
// from here, and the resizer takes over.
void prepareResizer(QWidget& window, sh::ResizerState& state) {
    // Deleting the layout leaves the widgets where it put them. Without this step, the layout
    // would move them back after every move the resizer makes.
    delete window.layout();
    // The opened size becomes the minimum, so the window can grow but never shrink below it.
    window.setMinimumSize(window.size());
    sh::RESIZEPREPARE(state, window, sh::kResizeByKind);
}

void reserveColumn(QWidget& window, int width) {
    QLayout* l = window.layout();
    const QMargins m = l->contentsMargins();
    // The extra right margin keeps the layout's controls clear of the picture column.
    l->setContentsMargins(m.left(), m.top(), m.right() + width, m.bottom());
    // A window never sized yet opens at what its controls need, the column included,
    // rather than at the default size of a new window.
    if (window.testAttribute(Qt::WA_Resized))
        window.resize(window.width() + width, window.height());
    else
        window.resize(window.sizeHint());
}

}  // namespace

CumplesView::CumplesView(std::unique_ptr<sh::browse::BrowseLogic> logic, QWidget* parent)
    : sh::browse::BrowseView(std::move(logic), parent) {
    reserveColumn(*this, kPictureColumn);
    balloons_ = picture(this, "Globos.gif", balloons());
    gift_ = picture(this, "Regalo.gif", gift());
}

void CumplesView::windowOpened() {
    // The pictures start 10 in from the column's left edge. In a 600-wide window, the balloons go
    // to x 470. The 160-tall balloons put the gift at (480, 180).
    const int x = width() - kPictureColumn + 10;
    balloons_->move(x, 10);
    gift_->move(x + 10, 10 + balloons_->height() + 10);
    // The pictures are placed before the resizer is prepared, so the resizer records their final
    // places along with the controls.
    prepareResizer(*this, resizer_);
    sh::browse::BrowseView::windowOpened();
}

void CumplesView::windowResized() {
    sh::RESIZECONTROLS(resizer_);
    sh::browse::BrowseView::windowResized();
}

void CumplesView::windowClosed() {
    sh::RESIZEDISPOSE(resizer_);
    sh::browse::BrowseView::windowClosed();
}

CumplesFormView::CumplesFormView(std::unique_ptr<sh::browse::FormLogic> logic, QWidget* parent)
    : sh::browse::FormView(std::move(logic), parent) {
    reserveColumn(*this, 120);
    cake_ = picture(this, "HappyB.gif", cake());
}

void CumplesFormView::windowOpened() {
    // The base class opens first, so the window already has its size when the cake is aligned 10
    // from the right edge.
    sh::browse::FormView::windowOpened();
    cake_->move(width() - cake_->width() - 10, 5);
    // The 110-tall cake at y 5 ends at 115. A shorter window is grown to 120 so the picture fits
    // with a 5-pixel margin.
    if (cake_->y() + cake_->height() > height()) resize(width(), cake_->y() + cake_->height() + 5);
    prepareResizer(*this, resizer_);
}

void CumplesFormView::windowResized() { sh::RESIZECONTROLS(resizer_); }

void CumplesFormView::windowClosed() {
    sh::RESIZEDISPOSE(resizer_);
    sh::browse::FormView::windowClosed();
}

}  // namespace matriz::birthdays

namespace matriz {

void ABMCUMPLES() {
    static const auto stops = std::make_shared<birthdays::NameStops>();
    auto logic = std::make_unique<sh::browse::BrowseLogic>(
        std::make_unique<const sh::browse::BrowseDecl>(birthdays::list(UPDATECUMPLES, stops)));
    logic->open();
    // If opening already ended the list, no window is shown.
    if (logic->closing()) return;
    sh::browse::runWindow(new birthdays::CumplesView(std::move(logic)));
}

void UPDATECUMPLES() {
    auto logic = std::make_unique<sh::browse::FormLogic>(birthdays::form());
    // A form whose logic fails to open shows no window.
    if (!logic->open()) return;
    sh::browse::runWindow(new birthdays::CumplesFormView(std::move(logic)));
}

}  // namespace matriz
