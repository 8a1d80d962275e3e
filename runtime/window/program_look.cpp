#include "runtime/window/program_look.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace rt {

namespace {

// A caption of one blank: the platform puts the program's name in an empty one.
const QString kNoCaption = QStringLiteral(" ");

// The letter is drawn as its two strokes, not typed: text would load the font database and
// a bold face before the first window shows.
void paintIcon(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 90));
    const qreal s = std::min(r.width(), r.height());
    const QPointF at = r.topLeft() + QPointF((r.width() - s) / 2, (r.height() - s) / 2);
    p.drawRoundedRect(QRectF(at, QSizeF(s, s)), s / 6.0, s / 6.0);
    // A bold capital T, centred.
    const qreal stroke = s * 0.14, top = s * 0.22, bottom = s * 0.80, width = s * 0.52;
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(at + QPointF((s - width) / 2, top), QSizeF(width, stroke)));
    p.drawRect(QRectF(at + QPointF((s - stroke) / 2, top), QSizeF(stroke, bottom - top)));
    p.restore();
}

// Painted at the size asked, when asked: the start draws nothing the platform never shows.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        paintIcon(*painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
};

}  // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }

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
