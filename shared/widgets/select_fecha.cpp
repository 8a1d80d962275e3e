#include "shared/widgets/select_fecha.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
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

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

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
    : CalendarDialog(picker_, parent), picker_(startDate) {
    setFont(QFont("MS Sans Serif", 8));
    const DialogUnits du(font());
    setFixedSize(du.rect(0, 0, 121, 80).size());

    frame(this, du.rect(0, 0, 121, 12), QFrame::Panel);
    frame(this, du.rect(89, 48, 32, 29), QFrame::Box);
    frame(this, du.rect(89, 15, 32, 29), QFrame::Box);

    label(this, utf8(kMonthCaption), du.rect(95, 18, 24, 8));
    label(this, utf8(kYearCaption), du.rect(98, 51, 20, 8));
    static const int kWeekdayX[] = {2, 15, 27, 39, 51, 63, 74};
    for (int i = 0; i < 7; ++i)
        label(this, utf8(weekdayShortName(i)), du.rect(kWeekdayX[i], 1, i == 3 ? 12 : 10, 10))
            ->setAlignment(Qt::AlignCenter);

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
    makeCells();
    for (int k = 0; k < DatePicker::kCells; ++k)
        cell(k + 1)->setGeometry(du.rect(kColumnX[k % 7], kRowY[k / 7], 10, 10));

    watchChildren();
    showState();
}

void DatePickerDialog::showState() {
    CalendarDialog::showState();
    const QSignalBlocker quietMonth(month_), quietYear(year_);
    month_->setValue(picker_.month());
    year_->setValue(picker_.year());
}

long SELECTFECHA(long START) {
    DatePickerDialog dialog(START, QApplication::activeWindow());
    dialog.exec();
    return dialog.chosenDate();
}

}  // namespace sh
