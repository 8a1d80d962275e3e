#pragma once
// "Reporte de Pacientes": the listed patients of the centre, one detail each, with the
// centre and the state at the head of each page. It collects the lines of "Pacientes.txt"
// from the same selection as it prints.
#include <string>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/storage/record.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace factura::admin {

class PatientReport : public sh::ReportSource {
public:
    PatientReport(int code, short coverage, long today);

    rt::report::BandLayout& layout() { return layout_; }
    // The file's lines: the heading, then one per patient printed (a cancelled run keeps
    // the patients printed before).
    const std::vector<std::string>& fileLines() const { return printed_; }
    long patients() const { return long(printed_.size()) - kHeadingLines; }

    void open() override;
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

    static constexpr long kHeadingLines = 5;

private:
    std::string field(std::string_view name) const;

    int code_;
    short coverage_;
    long today_;
    sh::OpenFiles files_;
    std::vector<rt::Record> listed_;
    std::vector<std::string> coverageNames_;
    std::size_t next_ = 0;
    std::string centre_;
    std::vector<std::string> lines_;    // every listed patient's, heading first
    std::vector<std::string> printed_;  // the file's
    rt::report::BandLayout layout_;
};

}  // namespace factura::admin
