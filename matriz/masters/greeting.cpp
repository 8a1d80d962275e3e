/*
 * Shows Fondo.jpg from the data folder in a window without a caption, sized in dialog units from
 * the window's font. A single-shot timer, started only when the window opens, closes it. A left or
 * right press or any double click closes it sooner. WINNAVIDAD runs the window with the default
 * time and sets GlobalResponse to RequestCancelled.
 */
#include "matriz/masters/greeting.h"
#include "shared/browse/procedures.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "records/globals.h"
#include "runtime/values/fixed_string.h"

namespace matriz {

namespace greeting {

namespace {
// Dialog units: a quarter of the average character across, an eighth of its height down.
QSize dialogUnits(const QWidget& w, int across, int down) {
    const QFontMetrics m(w.font());
    // With averageCharWidth 8 and height 16, 533 across gives 1066 px and 323 down gives 646 px.
    return {across * m.averageCharWidth() / 4, down * m.height() / 8};
}
}  // namespace

std::filesystem::path picturePath() {
    return std::filesystem::path(std::string(rt::clip(GLO::PathArchivos))) / "Fondo.jpg";
}

GreetingWindow::GreetingWindow(int hundredths, QWidget* parent) : rt::ProcedureWindow(parent) {
    setWindowTitle(QString());
    resize(dialogUnits(*this, 533, 323));
    picture_ = new QLabel(this);
    const QSize offset = dialogUnits(*this, 1, 1);
    picture_->setGeometry(QRect(QPoint(offset.width(), offset.height()), dialogUnits(*this, 533, 320)));
    picture_->setScaledContents(true);
    // A missing or unreadable file leaves the picture empty.
    picture_->setPixmap(QPixmap(QString::fromStdString(picturePath().string())));
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    // Hundredths times ten gives milliseconds: the default 6000 becomes 60000 ms, one minute.
    timer_->setInterval(hundredths * 10);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

void GreetingWindow::windowOpened() { timer_->start(); }

void GreetingWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) close();
}

void GreetingWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

}  // namespace greeting

void WINNAVIDAD() {
    sh::browse::runWindow(new greeting::GreetingWindow);
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace matriz
