/*
 * Builds a ReportRun over the Qt output and the runtime message service. It shows the progress
 * window only when start() succeeded, and always returns finish()'s response.
 */
#include "shared/reports/run_report.h"

#include "shared/reports/progress_window.h"
#include "shared/reports/qt_report_output.h"

namespace sh {

int runReport(ReportSource& source, rt::report::BandLayout& layout, const DisplayStrings& texts,
              ReportRunOptions options, QWidget* parent) {
    QtReportOutput output(parent);
    ReportRun run(source, layout, output, rt::messageService(), texts, options);
    if (run.start()) {
        ProgressWindow window(run, parent);
        window.exec();
    }
    return run.finish();
}

}  // namespace sh
