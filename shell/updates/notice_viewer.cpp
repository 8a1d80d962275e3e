/*
 * Shows a notice file in a fixed-pitch list inside a modal dialog. On showing, it schedules a load
 * that runs a NoticeLoad behind a nested NoticeProgress dialog. That dialog's zero-interval timer
 * reads one slice each time the event loop is idle. The lines read, all of them or those read
 * before a confirmed cancel, then fill the list. Print rebuilds the lines from the list and sends
 * the report to a default QPrinter. The viewer accepts itself after 100 seconds.
 */
#include "shell/updates/notice_viewer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/report/render.h"
#include "shell/updates/notice.h"

namespace sh {

namespace {

// The progress window of the load: a timer tick reads one slice, "Cancelar" asks first.
class NoticeProgress : public QDialog {
public:
    explicit NoticeProgress(NoticeLoad& load, QWidget* parent) : QDialog(parent), load_(load) {
        setWindowTitle(QStringLiteral("Reading File"));
        auto* layout = new QVBoxLayout(this);
        percent_ = new QLabel(QStringLiteral("0% Completed"), this);
        layout->addWidget(percent_);
        layout->addWidget(new QLabel(QString(), this));
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        bar_->setValue(0);
        layout->addWidget(bar_);
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        layout->addWidget(cancel, 0, Qt::AlignCenter);
        connect(cancel, &QPushButton::clicked, this, &NoticeProgress::reject);
        // Reads one slice per timeout; the label and bar are touched only when the whole
        // percentage changes.
        connect(&timer_, &QTimer::timeout, this, [this] {
            const bool more = load_.tick();
            if (load_.percent() != shown_) {
                shown_ = load_.percent();
                percent_->setText(QString::fromStdString(load_.percentText()));
                bar_->setValue(shown_);
            }
            // Accepting ends progress.exec, so load goes on to fill the list.
            if (!more) accept();
        });
        timer_.start(0);
    }

    // QDialog routes the Cancelar button, Escape and closing the window here. The timer is stopped
    // so no slice is read while the question is open, and restarted if the user declines.
    void reject() override {
        timer_.stop();
        if (load_.cancel()) {
            QDialog::reject();
        } else {
            timer_.start(0);
        }
    }

private:
    NoticeLoad& load_;
    QLabel* percent_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer timer_;
    // The percentage last shown, so repeats are skipped.
    int shown_ = 0;
};

}  // namespace

NoticeViewer::NoticeViewer(std::filesystem::path notice, QWidget* parent)
    : QDialog(parent), notice_(std::move(notice)) {
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("ATENCIÓN !!"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    layout->addWidget(heading, 0, Qt::AlignCenter);

    list_ = new QListWidget(this);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumSize(640, 360);
    layout->addWidget(list_);

    auto* foot = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("   Imprimir"), this);
    // Without autoDefault, Enter in the dialog does not start a print.
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &NoticeViewer::print);
    foot->addWidget(printButton);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("ESC. PARA SALIR"), this));
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Muchas Gracias"), this));
    layout->addLayout(foot);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QDialog::accept);
    // 100 seconds, after which the viewer closes itself as accepted.
    timer_.start(100 * 1000);
}

void NoticeViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Deferred so the viewer paints before the progress dialog opens; a notice already loaded is
    // not loaded again on a later showing.
    if (loaded_ != notice_.string()) QTimer::singleShot(0, this, &NoticeViewer::load);
}

void NoticeViewer::load() {
    // Repeats the check because two showings can queue two loads before the first runs.
    if (loaded_ == notice_.string()) return;
    loaded_ = notice_.string();
    list_->clear();
    NoticeLoad load(notice_);
    if (load.start()) {
        NoticeProgress progress(load, this);
        progress.exec();
    }
    // After warning 26 or 28 the list stays empty and is disabled.
    list_->setEnabled(load.listEnabled());
    for (const auto& line : load.lines()) list_->addItem(QString::fromStdString(line));
}

void NoticeViewer::print() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> lines;
    // Prints from the list's items, so the printout matches what was loaded.
    for (int i = 0; i < list_->count(); ++i) lines.push_back(list_->item(i)->text().toStdString());
    const auto document = noticeReport(lines);
    // An empty list gives a document without pages, and nothing is sent to the printer.
    if (!document.empty()) {
        QPrinter printer;
        rt::report::printDocument(document, printer, 1);
    }
    QApplication::restoreOverrideCursor();
}

void VERAVISO(const std::filesystem::path& notice) {
    NoticeViewer viewer(notice);
    viewer.exec();
}

}  // namespace sh
