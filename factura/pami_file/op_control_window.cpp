// The window "CONTROL OPs": the control's progress while its passes run, then its report.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "factura/pami_file/op_control.h"
#include "factura/pami_file/op_inconsistencies.h"
#include "records/globals.h"
#include "runtime/storage/storage.h"

namespace factura::pami_file {

namespace {

// Serves both as the dialog and as the ControlView that controlOps reports to. All three buttons
// stay disabled while the passes run, and only takeInput enables them.
class ControlWindow : public QDialog, public ControlView {
public:
    ControlWindow() {
        setWindowTitle("CONTROL OPs");
        setFont(QFont("Arial", 9));
        auto* box = new QVBoxLayout(this);
        status_ = new QLabel("String 1");
        bar_ = new QProgressBar;
        bar_->setRange(0, 100);
        box->addWidget(status_);
        box->addWidget(bar_);
        QFont bold("Arial", 9, QFont::Bold);
        print = new QPushButton("Imprimir Reporte");
        auto* carryOn = new QPushButton("Continuar Facturando");
        auto* abort = new QPushButton("Abortar");
        for (QPushButton* b : {print, carryOn, abort}) {
            b->setFont(bold);
            b->setEnabled(false);
            box->addWidget(b);
        }
        box->addWidget(new QLabel("EL CORRECTO ANÁLISIS DE ESTE REPORTE PUEDE EVITAR DÉBITOS"));
        // Going on with the billing is leaving the control.
        connect(carryOn, &QPushButton::clicked, this, &QDialog::accept);
        connect(abort, &QPushButton::clicked, this, &QDialog::reject);
        buttons_ = {print, carryOn, abort};
    }
    void opened() override { show(); }
    void status(const std::string& text) override {
        status_->setText(QString::fromStdString(text));
        // Processes every pending event, user input included, so the new text paints before the
        // pass goes on.
        QApplication::processEvents();
    }
    void step() override {
        // The bar wraps from 100 back to 0, so it keeps moving without knowing how many steps
        // there are. For example, 99 goes to 100 and the next step goes to 0.
        bar_->setValue(bar_->value() >= 100 ? 0 : bar_->value() + 1);
        // Excluding user input here keeps clicks from being handled in the middle of a pass while
        // the bar still repaints.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void takeInput() {
        for (QPushButton* b : buttons_) b->setEnabled(true);
    }

    QPushButton* print = nullptr;

private:
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

}  // namespace

// Only a Done outcome enables the buttons and opens the modal report. GlobalResponse is set to 2
// after every outcome.
void CONTROLOKOP(int coverage, long period) {
    ControlWindow window;
    // The window shows only once the register is fetched: a failed fetch never opens it.
    const ControlOutcome outcome = controlOps(coverage, period, fetchInstalledRegister, window);
    if (outcome == ControlOutcome::Done) {
        QObject::connect(window.print, &QPushButton::clicked, [=] { REPORTEINCOSOP(period, coverage); });
        window.takeInput();
        // The zero-delay timer queues a click on the print button. The detailed report therefore
        // comes up as soon as exec starts its event loop, and the clerk can print it again
        // afterwards.
        QTimer::singleShot(0, window.print, &QPushButton::click);
        window.exec();
    }
    GlobalResponse = 2;
}

}  // namespace factura::pami_file
