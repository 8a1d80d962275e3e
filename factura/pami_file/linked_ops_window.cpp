// The progress window of the linked OPs' check, open while the orders are read.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "factura/pami_file/linked_ops.h"
#include "records/globals.h"

namespace factura::pami_file {

namespace {

// Is the ControlView that VERIFICAOPSVINCULADAS reports to. status arrives while the register is
// fetched, opened once the files are started, and step every 100 orders read.
class LinkedOpsWindow : public QDialog, public ControlView {
public:
    LinkedOpsWindow() {
        setWindowTitle(QString::fromUtf8("CONTROLAR VIGENCIA OPS INSSJP"));
        auto* box = new QVBoxLayout(this);
        text_ = new QLabel(this);
        box->addWidget(text_);
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        bar_->setMinimumWidth(320);
        box->addWidget(bar_);
    }
    // The fetch of the register comes first: the window tells it while it waits.
    void status(const std::string& text) override {
        text_->setText(QString::fromStdString(text));
        show();
        // Repaints the window during the blocking check while keeping the clerk's clicks and keys
        // out.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void opened() override {
        text_->setText(QString::fromUtf8("Verificando las OPs vinculadas a los pacientes ..."));
        show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void step() override {
        // Wraps from 100 back to 0. The number of orders is not counted beforehand, so the bar
        // shows that work goes on, not how much is done.
        bar_->setValue(bar_->value() >= 100 ? 0 : bar_->value() + 1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace

void runLinkedOpsCheck() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    std::optional<std::vector<std::string>> unregistered;
    {
        // The window lives only inside this block, so it is destroyed before tellLinkedOps shows
        // the messages.
        LinkedOpsWindow window;
        unregistered = VERIFICAOPSVINCULADAS(window);
    }
    if (unregistered) tellLinkedOps(*unregistered);
    // GlobalRequest and GlobalResponse are cleared on entry, and GlobalResponse is set to
    // glo::RequestCancelled once the messages are shown.
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace factura::pami_file
