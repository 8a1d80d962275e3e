#include "matriz/sessions/calendar_view.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "matriz/sessions/month_prompt.h"
#include "matriz/sessions/sheet_state.h"
#include "records/globals.h"
#include "runtime/values/picture.h"
#include "shared/browse/child_table.h"

namespace matriz::sessions {

namespace {

// Column headers, Sunday first, matching the grid's weekday columns.
constexpr const char* kWeekdays[] = {"D", "L", "M", "M", "J", "V", "S"};

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CalendarWindow::CalendarWindow(std::unique_ptr<Calendar> calendar, QWidget* parent)
    : QDialog(parent), calendar_(std::move(calendar)) {
    calendar_->open();
    setWindowTitle(calendar_texts::kCaption);
    // With two months the patient line appears once above both columns and the period captions are
    // larger; with one month it sits under the period.
    const bool twoMonths = calendar_->grids() > 1;
    auto* outer = new QVBoxLayout(this);
    // Created without a parent and added to exactly one layout: the single column's, or the outer
    // layout above the months.
    auto* patient = new QHBoxLayout;
    patient->addWidget(new QLabel("Paciente:", this));
    auto* name = new QLabel(q(calendar_->patient()), this);
    name->setObjectName("patient");
    patient->addWidget(name, 1);
    auto* months = new QHBoxLayout;
    for (int g = 0; g < calendar_->grids(); ++g) {
        auto* column = new QVBoxLayout;
        auto* period = new QHBoxLayout;
        auto* periodPrompt = new QLabel("Periodo:", this);
        auto* periodValue = new QLabel(q(rt::format(calendar_->period(g), "@d14")), this);
        periodValue->setObjectName(QString("period%1").arg(g + 1));
        if (twoMonths) {
            QFont big("Arial", 14);
            periodPrompt->setFont(big);
            periodValue->setFont(big);
        }
        period->addWidget(periodPrompt);
        period->addWidget(periodValue, 1);
        column->addLayout(period);
        if (!twoMonths) column->addLayout(patient);
        auto* panel = new QFrame(this);
        panel->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(panel);
        for (int c = 0; c < 7; ++c) grid->addWidget(new QLabel(kWeekdays[c], panel), 0, c, Qt::AlignHCenter);
        std::vector<QToolButton*> row;
        for (int b = 1; b <= kDayButtons; ++b) {
            auto* button = new QToolButton(panel);
            button->setObjectName(QString("day%1_%2").arg(g + 1).arg(b));
            button->setFixedSize(34, 28);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            const DayButton& d = calendar_->buttons(g)[std::size_t(b - 1)];
            button->setText(d.shown ? QString::number(d.day) : QString());
            button->setVisible(d.shown);
            // Button b goes to row 1 + (b-1)/7, column (b-1)%7, below the weekday labels in row 0;
            // button 37 lands on row 6, column 1.
            grid->addWidget(button, 1 + (b - 1) / 7, (b - 1) % 7);
            // Captures g and b by value; it reaches calendar_ through this, and the dialog owns
            // calendar_ for as long as it lives.
            connect(button, &QToolButton::clicked, this, [this, g, b] {
                calendar_->click(g, b);
                showTick(g, b);
            });
            row.push_back(button);
        }
        buttons_.push_back(row);
        column->addWidget(panel);
        months->addLayout(column);
        // A vertical line is placed between the first and the second month only.
        if (g == 0 && twoMonths) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            months->addWidget(line);
        }
    }
    if (twoMonths) outer->addLayout(patient);
    outer->addLayout(months);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton("Cancelar", this);
    auto* update = new QPushButton("Actualizar", this);
    buttons->addWidget(cancel);
    buttons->addWidget(update);
    outer->addLayout(buttons);
    // Icons are set once every button exists, showing the ticks that open read.
    for (int g = 0; g < calendar_->grids(); ++g)
        for (int b = 1; b <= kDayButtons; ++b) showTick(g, b);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "Actualizar" always ends the calendar, written or not.
    connect(update, &QPushButton::clicked, this, [this] {
        const bool written = calendar_->update();
        // Uses done rather than accept, so a failed write still closes the dialog, as rejected.
        done(written ? QDialog::Accepted : QDialog::Rejected);
    });
}

QToolButton* CalendarWindow::day(int grid, int button) const {
    // Buttons are 1-based; at() throws on a grid or button out of range.
    return buttons_.at(std::size_t(grid)).at(std::size_t(button - 1));
}

void CalendarWindow::showTick(int grid, int button) {
    day(grid, button)->setIcon(calendar_->ticked(grid, button) ? sh::browse::iconNamed("Aceptar.ico") : QIcon());
}

namespace {

void runCalendar(long sheet, std::vector<long> periods) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    {
        // The inner scope destroys the window, and with it the Calendar and its open files, before
        // the response is set.
        CalendarWindow window(std::make_unique<Calendar>(sheet, std::move(periods)));
        window.exec();
    }
    // A calendar never reports completion; the caller re-reads the sheet's days.
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace

void CALENDARIO(long sheet) { runCalendar(sheet, {PeriodoCalendario1}); }

void CALENDARIODOBLE(long sheet) { runCalendar(sheet, {PeriodoCalendario1, PeriodoCalendario2}); }

void WINPERIODOCALENDARIO(long period, long sheet) {
    PeriodoCalendario1 = period;
    // askMonth starts from the period just copied from the argument; an answer of 0 ends without a
    // calendar and reports cancellation.
    const long month =
        askMonth({"PERIODO", "Periodo Calendario:", calendar_texts::kNoPeriod, true}, PeriodoCalendario1);
    if (month == 0) {
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    // The chosen month replaces the global, which CALENDARIO reads as its only period.
    PeriodoCalendario1 = month;
    CALENDARIO(sheet);
}

}  // namespace matriz::sessions
