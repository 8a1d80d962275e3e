#pragma once
// The pages' way out in the programs: the preview window and the system printer.
#include <memory>

#include "shared/reports/report_run.h"

class QWidget;

namespace rt::report {
class PreviewDialog;
}

namespace sh {

class QtReportOutput : public ReportOutput {
public:
    explicit QtReportOutput(QWidget* parent = nullptr);
    ~QtReportOutput() override;

    int preview(const rt::report::Document& pages, int& copies) override;
    // On the printer chosen in the preview, or the default printer when printing directly.
    void print(const rt::report::Document& pages, int copies) override;

private:
    QWidget* parent_;
    std::unique_ptr<rt::report::PreviewDialog> preview_;
};

}  // namespace sh
