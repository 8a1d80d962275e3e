#pragma once
// The billed-patients report: the invoice lines of this centre billed in a range of
// months, for one coverage or all, previewed and handed to a spreadsheet as
// "PacFacts.txt" in the data folder's "REPFACTS" folder. The listing is made in memory
// and the text file written whole at the end (a file of this run's own renamed over the
// old one), so that two stations never share a working file; lines of annulled invoices
// are left out.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "factura/reports/invoice_report.h"

namespace factura::reports {

struct BilledRange {
    int coverage = 0;  // 0: every coverage
    long from = 0;     // first days of their months
    long to = 0;
};

// The codes of the annulled invoices among those `lines` belong to: their lines are left
// out of the control reports.
std::set<long long> annulledAmong(const std::vector<rt::Record>& lines);

std::string presentationLabel(int presentation);
std::string itemLabel(const rt::Record& line);

// The lines listed, in the order of the scan; throws ReportStopped (after its message)
// when an amount does not fit the text file's column.
std::vector<rt::Record> billedLines(const BilledRange& range, long centre);

// The lines of "PacFacts.txt", without their ends. `coverageNames` gives the name of a
// coverage code (empty when unknown), used in the all-coverages file.
std::vector<std::string> pacFactsLines(const std::string& centreName, const BilledRange& range,
                                       const std::string& coverageText, const std::vector<rt::Record>& lines);
// Writes the lines in Windows ANSI with CR LF ends, trailing blanks dropped, at most 1000
// characters a line; false when the file could not be written whole.
bool writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

class BilledPatients : public InvoiceReport {
public:
    explicit BilledPatients(BilledRange range);
    long listed() const { return listed_; }
    const std::vector<rt::Record>& lines() const { return lines_; }
    const std::string& coverageText() const { return coverageText_; }
    const std::string& centreName() const { return centreName_; }

protected:
    void load(std::vector<rt::Record>& rows) override;
    bool byName() const override { return false; }
    void begin() override;
    void printLine(const rt::Record& line) override;

private:
    BilledRange range_;
    std::vector<rt::Record> lines_;
    std::string coverageText_, centreName_;
    long listed_ = 0;
    rt::Decimal total_;
};

// "Imprimir"'s checks: the periods taken to the first day of their months, the one to
// correct when they do not stand (after its message), and for every coverage the
// question whether to go on.
enum class RangeField { None, From, To };
RangeField checkRange(BilledRange& range);
bool confirmAllCoverages();

// The report and its closing work: the text file and the messages that tell where it is.
void REPPACTESFACPER(int coverage, long from, long to);
void WINPTESFACTURADOS();

}  // namespace factura::reports
