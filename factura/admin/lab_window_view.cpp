// The window "Histórico de Laboratorio" on the screen; lab_window.h holds what it does.
#include "factura/admin/lab_history.h"
#include "factura/admin/lab_window.h"
#include "records/globals.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/procedure_window.h"
#include "shared/browse/procedures.h"
// Qt after the storage headers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace factura::admin {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Both entries use the same picture to show the value and to read typed text back.
constexpr const char* kPeriodPicture = "@d14b";
constexpr const char* kAffiliatePicture = "@n_14b";

class LabHistoryView : public rt::ProcedureWindow {
public:
    // The window prints through HISTLAB and picks patients through SELECTALIASPACIENTES.
    LabHistoryView() : logic_(HISTLAB, SELECTALIASPACIENTES) {
        setWindowTitle(q("Histórico de Laboratorio"));
        auto* grid = new QGridLayout(this);
        period_ = new QLineEdit(this);
        period_->setMaximumWidth(90);
        grid->addWidget(new QLabel("Periodo:", this), 0, 0);
        grid->addWidget(period_, 0, 1, Qt::AlignLeft);
        affiliate_ = new QLineEdit(this);
        affiliate_->setMaximumWidth(130);
        auto* lookup = new QPushButton("...", this);
        lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance("...") + 16);
        patient_ = new QLabel(this);
        auto* line = new QHBoxLayout;
        line->addWidget(affiliate_);
        line->addWidget(lookup);
        line->addWidget(patient_);
        line->addStretch(1);
        grid->addWidget(new QLabel("Nro Afiliado:", this), 1, 0);
        grid->addLayout(line, 1, 1);
        coverage_ = new QLabel(this);
        grid->addWidget(new QLabel("Cobertura:", this), 2, 0);
        grid->addWidget(coverage_, 2, 1);
        auto* buttons = new QHBoxLayout;
        auto* print = new QPushButton("Imprimir", this);
        auto* exit = new QPushButton("Salir", this);
        buttons->addStretch(1);
        buttons->addWidget(print);
        buttons->addWidget(exit);
        grid->addLayout(buttons, 3, 0, 1, 2);
        // Each name label is about 45 characters wide. Because it keeps its space when hidden,
        // showing or hiding a name leaves the grid unchanged.
        for (QLabel* name : {patient_, coverage_}) {
            name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 45);
            QSizePolicy kept = name->sizePolicy();
            kept.setRetainSizeWhenHidden(true);
            name->setSizePolicy(kept);
        }

        // showState writes the entries and may move focus, and that can fire editingFinished.
        // showing_ keeps those writes from being taken back as typed values.
        connect(period_, &QLineEdit::editingFinished, this, [this] {
            if (!showing_) logic_.periodTyped(rt::deformatDate(period_->text().toStdString(), kPeriodPicture));
        });
        connect(affiliate_, &QLineEdit::editingFinished, this, [this] {
            if (!showing_) logic_.affiliateTyped(rt::deformatNumber(affiliate_->text().toStdString(), kAffiliatePicture));
        });
        connect(lookup, &QPushButton::clicked, this, [this] { act([this] { logic_.lookup(); }); });
        connect(print, &QPushButton::clicked, this, [this] { act([this] { logic_.print(); }); });
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
        showState();
        period_->setFocus();
    }

private:
    // Runs the step through guarded, then redraws from the logic, unless the window has closed.
    void act(const std::function<void()>& step) {
        guarded(step);
        if (!hasClosed()) showState();
    }
    // Redraws everything from the logic. Each name is shown only when it has a value. takeFocus
    // hands over a pending focus once and then resets it to None.
    void showState() {
        showing_ = true;
        period_->setText(q(rt::format(logic_.period(), kPeriodPicture)).trimmed());
        affiliate_->setText(q(rt::format(logic_.affiliate(), kAffiliatePicture)).trimmed());
        patient_->setText(q(logic_.patientName().value_or("")));
        patient_->setVisible(logic_.patientName().has_value());
        coverage_->setText(q(logic_.coverageName().value_or("")));
        coverage_->setVisible(logic_.coverageName().has_value());
        switch (logic_.takeFocus()) {
        case LabHistoryWindow::Focus::Period: period_->setFocus(); break;
        case LabHistoryWindow::Focus::Affiliate: affiliate_->setFocus(); break;
        case LabHistoryWindow::Focus::None: break;
        }
        showing_ = false;
    }

    LabHistoryWindow logic_;
    QLineEdit* period_ = nullptr;
    QLineEdit* affiliate_ = nullptr;
    QLabel* patient_ = nullptr;
    QLabel* coverage_ = nullptr;
    bool showing_ = false;
};

}  // namespace

// Resets both globals before opening the window.
void WINHISTORICOLABORATORIO() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    sh::browse::runWindow(new LabHistoryView);
}

}  // namespace factura::admin
