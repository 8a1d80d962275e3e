#pragma once
// Runs a report the way every report of the system runs: the preview question, the
// progress window, then the preview or the printing. Returns the report's response
// (1 completed or printed, 2 otherwise), which the report hands back in GlobalResponse.
#include "shared/reports/report_run.h"

class QWidget;

namespace sh {

int runReport(ReportSource& source, rt::report::BandLayout& layout, const DisplayStrings& texts,
              ReportRunOptions options = {}, QWidget* parent = nullptr);

}  // namespace sh
