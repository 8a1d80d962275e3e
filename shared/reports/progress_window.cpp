/*
 * A Qt dialog that shows a ReportRun's progress, and that the run drives through showPercent and
 * close once setView has registered it. After it is first shown, it calls the run's windowOpened
 * on the next event-loop pass and then starts a 10 ms timer, each timeout calling the run's tick.
 * The Cancel button, Escape and the close box all only call cancel. The dialog actually closes
 * only through close(), which stops the timer, detaches from the run and accepts.
 */
#include "shared/reports/progress_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sh {

ProgressWindow::ProgressWindow(ReportRun& run, QWidget* parent) : QDialog(parent), run_(run) {
    setWindowTitle(QString::fromStdString(run.windowTitle()));
    auto* user = new QLabel(QString::fromStdString(run.userText()), this);
    user->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(run.percent());
    bar_->setTextVisible(false);
    percentLine_ = new QLabel(QString::fromStdString(run.percentLine()), this);
    percentLine_->setAlignment(Qt::AlignCenter);
    percentLine_->setVisible(run.showsPercentLine());
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Without auto-default, Enter does not press Cancel as the dialog's default button.
    cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(user);
    layout->addWidget(bar_);
    layout->addWidget(percentLine_);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(320);

    connect(cancel, &QPushButton::clicked, this, [this] { run_.cancel(); });
    // Between ticks the window handles its own events, so Cancel and Escape get through.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { run_.tick(); });
    // Registered last, after bar_ and percentLine_ exist, because the run may call showPercent on
    // this view.
    run_.setView(this);
}

void ProgressWindow::showPercent(int percent, const std::string& line) {
    bar_->setValue(percent);
    percentLine_->setText(QString::fromStdString(line));
}

void ProgressWindow::close() {
    timer_.stop();
    // Set before accept so that reject and closeEvent, which otherwise swallow closes, let this
    // one through.
    closing_ = true;
    run_.setView(nullptr);
    accept();
}

void ProgressWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; the run is told it opened only the first time.
    if (opened_) return;
    opened_ = true;
    // Deferred to the event loop so the window is on screen before windowOpened. If windowOpened
    // already closed the window, closing_ is set and the timer is not started.
    QTimer::singleShot(0, this, [this] {
        run_.windowOpened();
        if (!closing_) timer_.start();
    });
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button, nothing more.
    if (event->key() == Qt::Key_Escape) {
        run_.cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // The window's close box asks like the Cancel button.
    event->ignore();
    run_.cancel();
}

void ProgressWindow::reject() {
    // Without closing_, reject does nothing, so no path that rejects the dialog can end the run's
    // window early.
    if (closing_) QDialog::reject();
}

}  // namespace sh
