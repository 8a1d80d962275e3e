/*
 * Puts the complement marking on the screen as a browse window over the marking's list. It adds
 * the period and number entries, a "..." button for the number prompt, the same-sessions check and
 * a progress bar. Each control reads its value back with the picture the display uses and passes
 * it to ComplementMarking inside act(...). stateShown copies the marking's period, number, check,
 * progress and any pending focus back into the controls. CARGACOMPLEMENTOS builds the marking and
 * opens the window only when load() succeeds and the list is not already closing.
 */
#include "factura/invoices/complement_marking_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "factura/invoices/complement_number.h"
#include "records/globals.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

namespace factura::invoices {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The entries show and read their values with these pictures, both here and in stateShown, so a
// value shown and then read back comes out the same.
constexpr const char* kPeriodPicture = "@d14b";
constexpr const char* kNumberPicture = "@n2b";

}  // namespace

ComplementMarkingView::ComplementMarkingView(std::unique_ptr<sh::browse::BrowseLogic> logic,
                                             std::shared_ptr<ComplementMarking> marking, QWidget* parent)
    : BrowseView(std::move(logic), parent), marking_(std::move(marking)) {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(q(kMarkingHint), panel), 0, 0, 1, 4);

    period_ = new QLineEdit(panel);
    period_->setMaximumWidth(80);
    connect(period_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished fires on Return and again when focus leaves. setText in stateShown
        // clears isModified, so only text the user typed is passed on. Clearing the flag here
        // keeps a second Return from sending the same period again.
        if (!period_->isModified()) return;
        period_->setModified(false);
        const long date = rt::deformatDate(period_->text().toStdString(), kPeriodPicture);
        act([this, date] { marking_->periodAccepted(date); });
    });
    number_ = new QLineEdit(panel);
    number_->setMaximumWidth(40);
    connect(number_, &QLineEdit::editingFinished, this, [this] {
        if (!number_->isModified()) return;
        number_->setModified(false);
        // The value is read as a double and the int cast truncates it. Anything above 20 is left
        // for numberAccepted to refuse.
        const int value = int(rt::deformatNumber(number_->text().toStdString(), kNumberPicture).toDouble());
        act([this, value] { marking_->numberAccepted(value); });
    });
    grid->addWidget(new QLabel("Periodo a Complementar:", panel), 1, 0);
    grid->addWidget(period_, 1, 1);
    // The number may also be asked for in its own small prompt.
    auto* ask = new QPushButton("...", panel);
    ask->setFixedWidth(ask->fontMetrics().horizontalAdvance("...") + 16);
    connect(ask, &QPushButton::clicked, this, [this] {
        // The prompt starts from the current number and leaves it as it was when closed without an
        // accepted one. That unchanged number is still passed to numberAccepted. The prompt only
        // accepts 1 to 9, a narrower range than the entry's.
        int number = marking_->number();
        WINNROCOMPLEMENTO(number);
        act([this, number] { marking_->numberAccepted(number); });
    });
    grid->addWidget(new QLabel("Nro Complemento:", panel), 1, 2);
    grid->addWidget(number_, 1, 3);
    grid->addWidget(ask, 1, 4);

    // The empty column 5 takes the spare width, so the entries keep their fixed widths on the
    // left.
    grid->setColumnStretch(5, 1);

    // Under the list and its buttons: the check box and the progress of the marking.
    auto* below = new QWidget(this);
    auto* rows = new QVBoxLayout(below);
    rows->setContentsMargins(0, 0, 0, 0);
    sameSessions_ = new QCheckBox(q(kSameSessions), below);
    connect(sameSessions_, &QCheckBox::toggled, this,
            [this](bool on) { act([this, on] { marking_->sameSessionsTicked(on); }); });
    rows->addWidget(sameSessions_);
    progress_ = new QProgressBar(below);
    progress_->setRange(0, 100);
    rows->addWidget(progress_);

    // The base view's first layout item must be a box layout holding the list and its buttons. The
    // panel goes above it and the check and progress bar below. If that item is not a box layout,
    // neither widget is placed.
    if (auto* left = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) {
        left->insertWidget(0, panel);
        left->addWidget(below);
    }
    resize(1100, 560);
    // Fills the controls with the values load() left and applies any focus already asked for.
    stateShown();
}

void ComplementMarkingView::stateShown() {
    // Returns until a marking is attached and the constructor has made the controls.
    if (!marking_ || !period_) return;
    period_->setText(q(rt::format(marking_->period(), kPeriodPicture)));
    number_->setText(q(rt::format(long(marking_->number()), kNumberPicture)));
    sameSessions_->setChecked(marking_->sameSessions());
    progress_->setValue(marking_->progress());
    // takeFocus resets the request to None, so each focus is applied only once.
    switch (marking_->takeFocus()) {
    case ComplementMarking::Focus::Period: period_->setFocus(); break;
    case ComplementMarking::Focus::Number: number_->setFocus(); break;
    case ComplementMarking::Focus::None: break;
    }
}

void CARGACOMPLEMENTOS(RunVariables& vars, long period, int coverage, int number) {
    // Both globals are cleared before the marking loads. Afterwards GlobalResponse is set to
    // RequestCancelled whatever happened; the clerk's choice is returned in vars.
    GlobalRequest = 0;
    GlobalResponse = 0;
    auto marking = std::make_shared<ComplementMarking>(vars, period, coverage, number);
    if (marking->load()) {
        auto logic =
            std::make_unique<sh::browse::BrowseLogic>(std::make_unique<const sh::browse::BrowseDecl>(marking->declaration()));
        logic->open();
        if (!logic->closing()) sh::browse::runWindow(new ComplementMarkingView(std::move(logic), marking));
    }
    GlobalResponse = glo::RequestCancelled;
}

// The screen's dialogs object hands the complement marking to the free function above.
void FacturaDialogs::CARGACOMPLEMENTOS(RunVariables& vars, long period, int coverage, int number) {
    invoices::CARGACOMPLEMENTOS(vars, period, coverage, number);
}

RunWindows& facturaDialogs() {
    // One FacturaDialogs, created on the first call and shared by every later caller.
    static FacturaDialogs dialogs;
    return dialogs;
}

}  // namespace factura::invoices
