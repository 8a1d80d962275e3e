#include "shared/widgets/select_fecha.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>

namespace sh {

namespace {

// The layout is drawn in dialog units of an 8-point "MS Sans Serif": a quarter of the
// average character width across, an eighth of the character height down.
struct DialogUnits {
    double x = 1.5, y = 1.625;
    explicit DialogUnits(const QFont& font) {
        QFontMetrics fm(font);
        if (fm.averageCharWidth() > 0 && fm.height() > 0) {
            x = fm.averageCharWidth() / 4.0;
            y = fm.height() / 8.0;
        }
    }
    QRect rect(int left, int top, int width, int height) const {
        return QRect(qRound(left * x), qRound(top * y), qRound(width * x), qRound(height * y));
    }
};

QFrame* frame(QWidget* parent, const QRect& place, QFrame::Shape shape) {
    auto* f = new QFrame(parent);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(place);
    return f;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

QSpinBox* spinBox(QWidget* parent, int low, int high, const QRect& place) {
    auto* s = new QSpinBox(parent);
    s->setRange(low, high);
    s->setSingleStep(1);
    // A value counts once it is stepped or entered, not at every typed digit.
    s->setKeyboardTracking(false);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    s->setFrame(false);  // room for four digits beside the arrows
    s->setGeometry(place);
    return s;
}

}  // namespace

DatePickerDialog::DatePickerDialog(long startDate, QWidget* parent)
    : QDialog(parent), picker_(startDate), chosen_(picker_.startDate()) {
    setFont(QFont("MS Sans Serif", 8));
    const DialogUnits du(font());
    setFixedSize(du.rect(0, 0, 121, 80).size());

    frame(this, du.rect(0, 0, 121, 12), QFrame::Panel);
    frame(this, du.rect(89, 48, 32, 29), QFrame::Box);
    frame(this, du.rect(89, 15, 32, 29), QFrame::Box);

    label(this, "Month", du.rect(95, 18, 24, 8));
    label(this, "Year", du.rect(98, 51, 20, 8));
    static const char* const kWeekdays[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    static const int kWeekdayX[] = {2, 15, 27, 39, 51, 63, 74};
    for (int i = 0; i < 7; ++i)
        label(this, kWeekdays[i], du.rect(kWeekdayX[i], 1, i == 3 ? 12 : 10, 10))->setAlignment(Qt::AlignCenter);

    // Spin boxes one past each end, so that stepping past the end reaches the picker,
    // which wraps the month or refuses the year. They take the width of their frames, a
    // little more than designed, so that a year shows whole beside Qt's arrows.
    month_ = spinBox(this, 0, 13, du.rect(90, 27, 30, 12));
    year_ = spinBox(this, DatePicker::kFirstYear - 1, DatePicker::kLastYear + 1, du.rect(90, 60, 30, 12));
    connect(month_, &QSpinBox::valueChanged, this, [this](int v) {
        picker_.setMonth(v);
        showState();
    });
    connect(year_, &QSpinBox::valueChanged, this, [this](int v) {
        picker_.setYear(v);
        showState();
    });

    static const int kColumnX[] = {3, 15, 27, 39, 51, 63, 75};
    static const int kRowY[] = {15, 26, 37, 48, 59, 70};
    for (int k = 0; k < DatePicker::kCells; ++k) {
        auto* c = label(this, QString(), du.rect(kColumnX[k % 7], kRowY[k / 7], 10, 10));
        c->setObjectName(QStringLiteral("day%1").arg(k + 1));
        c->setAlignment(Qt::AlignCenter);
        cells_[k] = c;
    }

    // The window takes its keys and the right click before any control sees them.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    showState();
}

void DatePickerDialog::showState() {
    setWindowTitle(QString::fromStdString(picker_.caption()));
    {
        const QSignalBlocker quietMonth(month_), quietYear(year_);
        month_->setValue(picker_.month());
        year_->setValue(picker_.year());
    }
    for (int k = 0; k < DatePicker::kCells; ++k) {
        QLabel* c = cells_[k];
        c->setText(QString::fromStdString(picker_.cellText(k + 1)));
        const bool marked = picker_.markedCell() == k + 1;
        c->setAutoFillBackground(marked);
        c->setBackgroundRole(marked ? QPalette::Highlight : QPalette::Window);
        c->setForegroundRole(marked ? QPalette::HighlightedText : QPalette::WindowText);
    }
}

bool DatePickerDialog::handleKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: picker_.previousMonth(); break;
    case Qt::Key_Down:
    case Qt::Key_Right: picker_.nextMonth(); break;
    case Qt::Key_PageUp: picker_.previousYear(); break;
    case Qt::Key_PageDown: picker_.nextYear(); break;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
    showState();
    return true;
}

bool DatePickerDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            reject();
            return true;
        }
        if (mouse->button() != Qt::LeftButton) break;
        for (int k = 0; k < DatePicker::kCells; ++k) {
            if (watched != cells_[k]) continue;
            if (auto day = picker_.pick(k + 1)) {
                chosen_ = *day;
                accept();
            }
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

long SELECTFECHA(long START) {
    DatePickerDialog dialog(START, QApplication::activeWindow());
    dialog.exec();
    return dialog.chosenDate();
}

}  // namespace sh
