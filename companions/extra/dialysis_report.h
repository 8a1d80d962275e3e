#pragma once
// IMPINFDIALISIS, the least stand-in for the outside library's dialysis report: the
// billing window hands it the lines of one invoice it is called for, and it prints
// "Informe de Diálisis" with one detail per line: the patient, his affiliate number and
// letter, the sessions billed and the period.
#include <string>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/storage/record.h"
#include "shared/reports/report_run.h"

namespace extra {

class DialysisReport : public sh::ReportSource {
public:
    // `lines`: FacCue records, in the order they print.
    explicit DialysisReport(std::vector<rt::Record> lines);
    rt::report::BandLayout& layout() { return layout_; }

    long recordCount() override { return long(lines_.size()); }
    void quickScan(bool) override {}
    bool readNext() override;
    void printRecord() override;

private:
    std::string field(std::string_view name) const;

    std::vector<rt::Record> lines_;
    std::size_t next_ = 0;
    std::string centre_, coverage_;
    rt::report::BandLayout layout_;
};

void IMPINFDIALISIS(const std::vector<rt::Record>& lines);

}  // namespace extra
