/*
 * Qt face of the monthly sheets window: a panel with the generation dates, the prescribed count, a
 * progress bar, the patient filter and the coverage entries is inserted above the inherited browse
 * view. Each entry and button hands its value to the shared MonthlySheets inside act. stateShown
 * copies the values back into the widgets, shows or hides the coverage and print controls, and
 * moves the focus to what the logic asked for. MOVPLANILLASES builds the logic from the
 * declaration, opens it, and shows the window only when the open did not end in closing.
 */
#include "matriz/sessions/monthly_view.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/field_text.h"
#include "shared/browse/picture_entry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace sessions {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kPrescribedPicture = "@n2b";

}  // namespace

MonthlyView::MonthlyView(std::unique_ptr<sh::browse::BrowseLogic> logic, std::shared_ptr<MonthlySheets> sheets,
                         QWidget* parent)
    : BrowseView(std::move(logic), parent), sheets_(std::move(sheets)) {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    desde_ = dateEntry(&MonthlyValues::desde);
    hasta_ = dateEntry(&MonthlyValues::hasta);
    prescribed_ = new QLineEdit(panel);
    prescribed_->setMaximumWidth(40);
    connect(prescribed_, &QLineEdit::editingFinished, this, [this] {
        // Only an edited value is taken; clearing the flag makes a later editingFinished without
        // new typing do nothing.
        if (!prescribed_->isModified()) return;
        prescribed_->setModified(false);
        const std::string typed = prescribed_->text().toStdString();
        // A text the "@n2b" picture refuses is reported with the picture in words and selected
        // again, and nothing reaches the sheets.
        if (!sh::browse::textFits(kPrescribedPicture, typed)) {
            sh::browse::tellRefusal(prescribed_, "\"Sesiones Prescriptas\" no admite \"" + typed + "\": " +
                                                     sh::browse::pictureInWords(kPrescribedPicture));
            prescribed_->setFocus();
            prescribed_->selectAll();
            return;
        }
        const int value = int(rt::deformatNumber(typed, kPrescribedPicture).toDouble());
        act([this, value] {
            sheets_->values.prescribed = value;
            sheets_->prescribedAccepted();
        });
    });
    auto* generate = new QPushButton("Generar Planilla", panel);
    connect(generate, &QPushButton::clicked, this, [this] { act([this] { sheets_->generate(); }); });
    grid->addWidget(new QLabel("Ud. desea generar planilla de sesiones desde fecha:", panel), 0, 0);
    grid->addWidget(desde_, 0, 1);
    grid->addWidget(new QLabel("Hasta Fecha:", panel), 0, 2);
    grid->addWidget(hasta_, 0, 3);
    grid->addWidget(new QLabel("Sesiones Prescriptas para el periodo:", panel), 1, 0);
    grid->addWidget(prescribed_, 1, 1);
    grid->addWidget(generate, 1, 3);
    progress_ = new QProgressBar(panel);
    progress_->setRange(0, 100);
    grid->addWidget(progress_, 2, 0, 1, 4);

    auto* nameRow = new QHBoxLayout;
    auto* filter = new QPushButton("Filtrar", panel);
    connect(filter, &QPushButton::clicked, this, [this] { act([this] { sheets_->filter(); }); });
    patient_ = new QLineEdit(panel);
    patient_->setMaxLength(50);
    connect(patient_, &QLineEdit::editingFinished, this, [this] {
        // The modified flag travels with the name so nameAccepted can tell an untouched blank
        // entry from one just emptied.
        const bool changed = patient_->isModified();
        patient_->setModified(false);
        const std::string name = patient_->text().toStdString();
        act([this, name, changed] {
            sheets_->values.nombrePaciente = name;
            sheets_->nameAccepted(changed);
        });
    });
    auto* pick = new QPushButton("...", panel);
    connect(pick, &QPushButton::clicked, this, [this] { act([this] { sheets_->namePicker(); }); });
    auto* all = new QPushButton("Ver Todos", panel);
    connect(all, &QPushButton::clicked, this, [this] { act([this] { sheets_->showAll(); }); });
    nameRow->addWidget(filter);
    nameRow->addWidget(new QLabel("Paciente:", panel));
    nameRow->addWidget(patient_, 1);
    nameRow->addWidget(pick);
    nameRow->addWidget(all);
    grid->addLayout(nameRow, 3, 0, 1, 4);

    auto* coverageRow = new QHBoxLayout;
    byCoverage_ = new QCheckBox("Procesar por Cobertura", panel);
    connect(byCoverage_, &QCheckBox::toggled, this,
            [this](bool on) { act([this, on] { sheets_->coverageTicked(on); }); });
    coveragePrompt_ = new QLabel("Cobertura:", panel);
    coverage_ = new QLineEdit(panel);
    coverage_->setMaximumWidth(60);
    connect(coverage_, &QLineEdit::editingFinished, this, [this] {
        // The same modified-flag handling as the patient entry, here for coverageAccepted.
        const bool changed = coverage_->isModified();
        coverage_->setModified(false);
        const int code = int(rt::deformatNumber(coverage_->text().toStdString(), "@n4b").toDouble());
        act([this, code, changed] {
            sheets_->values.coverage = code;
            sheets_->coverageAccepted(changed);
        });
    });
    coveragePick_ = new QPushButton("...", panel);
    connect(coveragePick_, &QPushButton::clicked, this, [this] { act([this] { sheets_->coveragePicker(); }); });
    coverageName_ = new QLabel(panel);
    coverageRow->addWidget(byCoverage_);
    coverageRow->addWidget(coveragePrompt_);
    coverageRow->addWidget(coverage_);
    coverageRow->addWidget(coveragePick_);
    coverageRow->addWidget(coverageName_, 1);
    grid->addLayout(coverageRow, 4, 0, 1, 4);

    // Above the tabs and the list.
    if (auto* left = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) left->insertWidget(0, panel);
    resize(760, 560);
    stateShown();
}

// Builds one date entry bound to a MonthlyValues member through a pointer-to-member, so desde and
// hasta share one handler. Each edit is stored through "@d6b" and the entry is rewritten from the
// stored value, showing the date as it was read.
QLineEdit* MonthlyView::dateEntry(long MonthlyValues::*value) {
    auto* entry = new QLineEdit(this);
    entry->setMaximumWidth(90);
    connect(entry, &QLineEdit::editingFinished, this, [this, entry, value] {
        sheets_->values.*value = rt::deformatDate(entry->text().toStdString(), "@d6b");
        entry->setText(q(rt::format(sheets_->values.*value, "@d6b")));
    });
    return entry;
}

void MonthlyView::stateShown() {
    // Returns while the sheets object or the entries are not yet in place.
    if (!sheets_ || !desde_) return;
    const MonthlyValues& v = sheets_->values;
    desde_->setText(q(rt::format(v.desde, "@d6b")));
    hasta_->setText(q(rt::format(v.hasta, "@d6b")));
    prescribed_->setText(q(rt::format(v.prescribed, "@n2b")));
    progress_->setValue(v.progress);
    patient_->setText(q(v.nombrePaciente));
    for (QWidget* w : {static_cast<QWidget*>(coveragePrompt_), static_cast<QWidget*>(coverage_),
                       static_cast<QWidget*>(coveragePick_)})
        w->setVisible(v.byCoverage);
    coverage_->setText(q(rt::format(v.coverage, "@n4b")));
    coverageName_->setText(q(sheets_->coverageName()));
    coverageName_->setVisible(v.byCoverage && v.coverage != 0);
    // The print buttons stand only over rows; the edits need a row.
    const bool rows = !logic().rows().empty();
    // Extra buttons 1 and 3, in declaration order, are "Imprimir Planillas Sesiones" and "Imprimir
    // Planilla de HemoDiálisis".
    extraButton(1)->setVisible(rows);
    extraButton(3)->setVisible(rows);
    // takeFocus clears the request, so each focus move happens once.
    switch (sheets_->takeFocus()) {
    case Focus::Desde: desde_->setFocus(); break;
    case Focus::Hasta: hasta_->setFocus(); break;
    case Focus::Prescribed: prescribed_->setFocus(); break;
    case Focus::Coverage: coverage_->setFocus(); break;
    case Focus::NombrePaciente: patient_->setFocus(); break;
    case Focus::List: list()->setFocus(); break;
    case Focus::None: break;
    }
}

}  // namespace sessions

void MOVPLANILLASES() {
    auto sheets = std::make_shared<sessions::MonthlySheets>();
    // The logic owns a const copy of the declaration, whose hooks still point at the sheets
    // object; the view keeps that object alive through its shared_ptr.
    auto logic = std::make_unique<sh::browse::BrowseLogic>(
        std::make_unique<const sh::browse::BrowseDecl>(sheets->declaration()));
    logic->open();
    // An open that ends in closing shows no window.
    if (logic->closing()) return;
    sh::browse::runWindow(new sessions::MonthlyView(std::move(logic), sheets));
}

}  // namespace matriz
