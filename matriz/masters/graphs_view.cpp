/*
 * Shows the "Pacientes" window over a PatientGraph. commit() parses both entries through the @d6b
 * picture into the logic before each action, and display() writes the logic's day numbers back
 * into the entries. windowClosed() drops the logic, so every handler checks hasClosed() first.
 * GRAFICAPACIENTES runs the window, then sets GlobalResponse to RequestCancelled.
 */
#include "matriz/masters/graphs_view.h"
#include "shared/browse/procedures.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/globals.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::graphs {

namespace {
constexpr const char* kDatePicture = "@d6b";
}  // namespace

PatientGraphView::PatientGraphView(QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::make_unique<PatientGraph>()) {
    setWindowTitle("Pacientes");
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel("Representación Gráfica Movimientos de Altas y Bajas de Pacientes", this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    outer->addWidget(title);
    auto* grid = new QGridLayout;
    desde_ = new QLineEdit(this);
    hasta_ = new QLineEdit(this);
    auto* desdePrompt = new QLabel("Desde Fecha:", this);
    auto* hastaPrompt = new QLabel("Hasta Fecha:", this);
    desdePrompt->setBuddy(desde_);
    hastaPrompt->setBuddy(hasta_);
    grid->addWidget(desdePrompt, 0, 0);
    grid->addWidget(desde_, 0, 1);
    grid->addWidget(hastaPrompt, 1, 0);
    grid->addWidget(hasta_, 1, 1);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    graficar_ = new QPushButton("Graficar", this);
    salir_ = new QPushButton("Salir", this);
    buttons->addWidget(graficar_);
    buttons->addWidget(salir_);
    outer->addLayout(buttons);
    for (QLineEdit* e : {desde_, hasta_})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Leaving an entry as the window closes: the files are gone already.
            if (hasClosed()) return;
            commit();
            // Both entries are committed, but only the one just left is rewritten from its parsed
            // day, so a typed date reappears in the picture's format.
            display(e == desde_ ? logic_->desde : logic_->hasta, e);
        });
    connect(graficar_, &QPushButton::clicked, this, [this] {
        if (hasClosed()) return;
        commit();
        guarded([this] {
            // On FixHasta, focus moves to the end date so the user can correct it.
            if (logic_->graficar(rt::today()) == PatientGraph::Outcome::FixHasta) hasta_->setFocus();
        });
        // Both entries are rewritten afterwards because a Yes to the empty-range question puts
        // today into hasta.
        display(logic_->desde, desde_);
        display(logic_->hasta, hasta_);
    });
    connect(salir_, &QPushButton::clicked, this, &QWidget::close);
}

PatientGraphView::~PatientGraphView() = default;

void PatientGraphView::commit() {
    logic_->desde = rt::deformatDate(desde_->text().toStdString(), kDatePicture);
    logic_->hasta = rt::deformatDate(hasta_->text().toStdString(), kDatePicture);
}

void PatientGraphView::display(long day, QLineEdit* entry) {
    // The formatted date has its trailing blanks clipped before it goes into the entry.
    entry->setText(QString::fromStdString(std::string(rt::clip(rt::format(day, kDatePicture)))));
}

// Resetting the logic drops its OpenFiles, which lets Egresos and Pacientes go.
void PatientGraphView::windowClosed() { logic_.reset(); }

}  // namespace matriz::graphs

namespace matriz {

void GRAFICAPACIENTES() {
    sh::browse::runWindow(new graphs::PatientGraphView);
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace matriz
