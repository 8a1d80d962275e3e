#include "runtime/window/program_look.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace rt {

namespace {

// A caption of one blank: the platform puts the program's name in an empty one.
const QString kNoCaption = QStringLiteral(" ");

// The letter is drawn as its two strokes, not typed: text would load the font database and
// a bold face at five sizes before the first window shows.
QPixmap drawn(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 90));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    // A bold capital T, centred.
    const qreal s = size, stroke = s * 0.14, top = s * 0.22, bottom = s * 0.80, width = s * 0.52;
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF((s - width) / 2, top, width, stroke));
    p.drawRect(QRectF((s - stroke) / 2, top, stroke, bottom - top));
    return pixmap;
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(drawn(size));
    return icon;
}

ProgramLook::ProgramLook() {
    QApplication::setWindowIcon(programIcon());
    qApp->installEventFilter(this);
}

ProgramLook::~ProgramLook() {
    if (qApp) qApp->removeEventFilter(this);
}

bool ProgramLook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->windowTitle().isEmpty()) w->setWindowTitle(kNoCaption);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rt
