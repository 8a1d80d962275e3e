/*
 * Shows report pages in a maximised preview dialog and prints them. preview returns 1 with the
 * chosen copies when the dialog is accepted, 2 otherwise, and keeps the dialog so that a later
 * print uses its printer; without a preview, print uses a new high-resolution QPrinter.
 */
#include "shared/reports/qt_report_output.h"

#include <QPrinter>

#include "runtime/report/preview_dialog.h"
#include "runtime/report/render.h"

namespace sh {

QtReportOutput::QtReportOutput(QWidget* parent) : parent_(parent) {}

QtReportOutput::~QtReportOutput() = default;

int QtReportOutput::preview(const rt::report::Document& pages, int& copies) {
    // A new preview replaces any earlier one, whose printer print would otherwise use.
    preview_ = std::make_unique<rt::report::PreviewDialog>(pages, parent_);
    preview_->setCopies(copies);
    preview_->setWindowState(preview_->windowState() | Qt::WindowMaximized);
    if (preview_->exec() != QDialog::Accepted) return 2;
    // copies is written back only on acceptance; a declined preview leaves the caller's count as
    // it was.
    copies = preview_->copies();
    return 1;
}

void QtReportOutput::print(const rt::report::Document& pages, int copies) {
    if (preview_) {
        rt::report::printDocument(pages, preview_->printer(), copies);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    rt::report::printDocument(pages, printer, copies);
}

}  // namespace sh
