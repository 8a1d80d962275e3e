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

QPixmap drawn(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 90));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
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
