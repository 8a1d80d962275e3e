/*
 * Builds the month-and-year calendar dialog over a sh::DatePicker. It lays out twelve month
 * buttons, four year-step buttons around a label that shows the year, and the calendar dialog's
 * day cells under weekday captions. Every button changes the picker and then redraws through
 * showState, which refreshes the base calendar and the year labels. SELECTMESANIO runs the dialog
 * modally over the active window and returns its chosen date.
 */
#include "factura/run/select_mes_anio.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace factura {

namespace {
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

MonthYearDialog::MonthYearDialog(long received, QWidget* parent) : CalendarDialog(picker_, parent), picker_(received) {
    auto* layout = new QVBoxLayout(this);

    auto* monthRow = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
        auto* b = new QPushButton(text(sh::monthShortName(m)), this);
        b->setObjectName(QStringLiteral("month%1").arg(m));
        // The buttons never take keyboard focus, so the keys go on to the calendar's own handling.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, m] {
            picker_.setMonth(m);
            showState();
        });
        // Two rows of six buttons: for example, month 7 lands in row 1, column 0.
        monthRow->addWidget(b, (m - 1) / 6, (m - 1) % 6);
        months_[m - 1] = b;
    }
    layout->addLayout(monthRow);

    // Window order: +1, the shown year, -1, -2, +2; drawn left to right from -2 to +2.
    auto* yearRow = new QHBoxLayout;
    for (std::size_t i = 0; i < years_.size(); ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("year%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        // kYearSteps[i] is the shift in years of button i, in window order.
        const int step = month_year::kYearSteps[i];
        connect(b, &QPushButton::clicked, this, [this, step] {
            month_year::shiftYear(picker_, step);
            showState();
        });
        years_[i] = b;
    }
    shownYear_ = new QLabel(this);
    shownYear_->setAlignment(Qt::AlignCenter);
    // Drawn as -2, -1, shown year, +1, +2, which are window indexes 2, 1, the label, 0 and 3.
    yearRow->addWidget(years_[2]);
    yearRow->addWidget(years_[1]);
    yearRow->addWidget(shownYear_);
    yearRow->addWidget(years_[0]);
    yearRow->addWidget(years_[3]);
    layout->addLayout(yearRow);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(text(sh::kMonthCaption), this), 0, 0, 1, 7, Qt::AlignCenter);
    for (int d = 0; d < 7; ++d) grid->addWidget(new QLabel(text(sh::weekdayShortName(d)), this), 1, d, Qt::AlignCenter);
    makeCells();
    // Cells are numbered from 1: cell k+1 goes to row 2 + k/7, column k%7. For example, k = 7 puts
    // cell 8 at row 3, column 0, starting the second week.
    for (int k = 0; k < sh::DatePicker::kCells; ++k) {
        cell(k + 1)->setMinimumWidth(24);
        grid->addWidget(cell(k + 1), 2 + k / 7, k % 7);
    }
    layout->addLayout(grid);

    watchChildren();
    showState();
}

void MonthYearDialog::showState() {
    CalendarDialog::showState();
    // yearButtons gives one label per button in window order, the same order as years_.
    const auto labels = month_year::yearButtons(picker_);
    for (std::size_t i = 0; i < years_.size(); ++i) years_[i]->setText(QString::number(labels[i]));
    shownYear_->setText(QString::number(picker_.year()));
}

long SELECTMESANIO(long RECEIVED) {
    MonthYearDialog dialog(RECEIVED, QApplication::activeWindow());
    // The result of exec is not used; the answer is whatever chosenDate holds, which is RECEIVED
    // when no day was clicked.
    dialog.exec();
    return dialog.chosenDate();
}

}  // namespace factura
