#pragma once
// The billed-patients report: the invoice lines of this centre billed in a range of
// months, for one coverage or all, previewed and handed to a spreadsheet as
// "PacFacts.txt" in the data folder's "REPFACTS" folder, a copy of the working file
// "TRASFACT." that the run writes as it lists. Lines of annulled invoices are left out.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "factura/reports/invoice_report.h"
#include "runtime/storage/lock_file.h"
#include "shared/files/data_subfolder.h"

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

// The lines of "PacFacts.txt", without their ends: the six heading lines, then one per
// listed line. A line's coverage is named by its own in the all-coverages file.
std::vector<std::string> pacFactsHeading(const std::string& centreName, const BilledRange& range,
                                         const std::string& coverageText);
std::string pacFactsLine(const BilledRange& range, const rt::Record& line);
std::vector<std::string> pacFactsLines(const std::string& centreName, const BilledRange& range,
                                       const std::string& coverageText, const std::vector<rt::Record>& lines);

// "TRASFACT." in the data folder, the run's working copy of the text file: written in
// Windows ANSI with CR LF ends, trailing blanks dropped, at most 1000 characters a line.
// One run at a time holds it, as the file was held open: another station's run cannot
// remove it meanwhile.
class ExcelWork {
public:
    explicit ExcelWork(const std::filesystem::path& dataFolder);
    // Removes the last run's file; false (after "Error al eliminar temporal de procesos
    // Excel ...") when it stays, or another run holds it.
    bool start();
    bool add(const std::string& line);
    void close();
    // The file copied whole over `target`; false when the copy is not there afterwards.
    bool copyTo(const std::filesystem::path& target);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    rt::LockFile held_;
    std::ofstream out_;
};

class BilledPatients : public InvoiceReport {
public:
    explicit BilledPatients(BilledRange range);
    // Where the listing is written as it is made; none: the report alone.
    void writeTo(ExcelWork* work) { work_ = work; }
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
    ExcelWork* work_ = nullptr;
};

// "Imprimir"'s checks: the periods taken to the first day of their months, the one to
// correct when they do not stand (after its message), and for every coverage the
// question whether to go on.
enum class RangeField { None, From, To };
RangeField checkRange(BilledRange& range);
bool confirmAllCoverages();

// "REPFACTS", which the prompt makes sure of as it opens.
sh::DataSubfolder reportFolder();

// The report's closing work, after a run that listed lines or none: the working file
// copied to "PacFacts.txt" in "REPFACTS" and the messages that tell where it is.
void closingWork(bool listed, ExcelWork& work, const std::filesystem::path& dataFolder);

void REPPACTESFACPER(int coverage, long from, long to);
void WINPTESFACTURADOS();

}  // namespace factura::reports
