#include "factura/run/select_mes_anio.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace factura {

namespace {
constexpr const char* kMonthButtons[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
}  // namespace

MonthYearDialog::MonthYearDialog(long received, QWidget* parent)
    : QDialog(parent), picker_(received), chosen_(picker_.cancel()) {
    auto* layout = new QVBoxLayout(this);

    auto* monthRow = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
        auto* b = new QPushButton(kMonthButtons[m - 1], this);
        b->setObjectName(QStringLiteral("month%1").arg(m));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, m] {
            picker_.chooseMonth(m);
            showState();
        });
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
        const int step = MonthYearPicker::kYearSteps[i];
        connect(b, &QPushButton::clicked, this, [this, step] {
            picker_.shiftYear(step);
            showState();
        });
        years_[i] = b;
    }
    shownYear_ = new QLabel(this);
    shownYear_->setAlignment(Qt::AlignCenter);
    yearRow->addWidget(years_[2]);
    yearRow->addWidget(years_[1]);
    yearRow->addWidget(shownYear_);
    yearRow->addWidget(years_[0]);
    yearRow->addWidget(years_[3]);
    layout->addLayout(yearRow);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Month", this), 0, 0, 1, 7, Qt::AlignCenter);
    for (int d = 0; d < 7; ++d) grid->addWidget(new QLabel(kWeekdays[d], this), 1, d, Qt::AlignCenter);
    for (int k = 0; k < sh::DatePicker::kCells; ++k) {
        auto* c = new QLabel(this);
        c->setObjectName(QStringLiteral("day%1").arg(k + 1));
        c->setAlignment(Qt::AlignCenter);
        c->setMinimumWidth(24);
        grid->addWidget(c, 2 + k / 7, k % 7);
        cells_[k] = c;
    }
    layout->addLayout(grid);

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    showState();
}

void MonthYearDialog::showState() {
    const sh::DatePicker& g = picker_.grid();
    setWindowTitle(QString::fromStdString(g.caption()));
    const auto labels = picker_.yearButtons();
    for (std::size_t i = 0; i < years_.size(); ++i) years_[i]->setText(QString::number(labels[i]));
    shownYear_->setText(QString::number(picker_.year()));
    for (int k = 0; k < sh::DatePicker::kCells; ++k) {
        QLabel* c = cells_[k];
        c->setText(QString::fromStdString(g.cellText(k + 1)));
        const bool marked = g.markedCell() == k + 1;
        c->setAutoFillBackground(marked);
        c->setBackgroundRole(marked ? QPalette::Highlight : QPalette::Window);
        c->setForegroundRole(marked ? QPalette::HighlightedText : QPalette::WindowText);
    }
}

bool MonthYearDialog::handleKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: picker_.previousMonth(); break;
    case Qt::Key_Down:
    case Qt::Key_Right: picker_.nextMonth(); break;
    case Qt::Key_PageUp: picker_.shiftYear(-1); break;
    case Qt::Key_PageDown: picker_.shiftYear(1); break;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
    showState();
    return true;
}

bool MonthYearDialog::eventFilter(QObject* watched, QEvent* event) {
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
        for (int k = 0; k < sh::DatePicker::kCells; ++k) {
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

long SELECTMESANIO(long RECEIVED) {
    MonthYearDialog dialog(RECEIVED, QApplication::activeWindow());
    dialog.exec();
    return dialog.chosenDate();
}

}  // namespace factura
