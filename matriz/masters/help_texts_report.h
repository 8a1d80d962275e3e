#pragma once
// The printout of one question with its answers, "AYUDA OPERATIVA SISTEMA TARVIO": the
// centre's name and the question at the head of each page, then one detail per answer
// (a long answer runs on in further details of at most a page's worth of lines).
#include <string>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/storage/data_file.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace matriz::help_texts {

// An answer's text in lines of at most `width` characters, broken at blanks where it can
// and at its own line breaks.
std::vector<std::string> wrapLines(const std::string& text, std::size_t width);

class HelpPrintout : public sh::ReportSource {
public:
    static constexpr std::size_t kLineChars = 80;
    static constexpr int kMaxLines = 50;  // of one detail: a page's worth

    explicit HelpPrintout(long question);

    rt::report::BandLayout& layout() { return layout_; }

    void open() override;
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

private:
    std::string field(std::string_view name) const;

    long question_;
    sh::OpenFiles files_;
    std::string centre_;
    std::string heading_;
    std::string piece_;
    // The join of the question with its answers: Ayuda in file order, then its answers.
    std::optional<rt::FileCursor> questions_;
    std::optional<rt::FileCursor> answers_;
    bool inAnswers_ = false;
    rt::report::BandLayout layout_;
};

}  // namespace matriz::help_texts
