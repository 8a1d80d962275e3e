#pragma once
// The run every invoice report shares: its files opened for the run and let go on every
// way out, the invoice's lines of this centre read once in the order of the patient's
// name, the texts of each band set afresh for every line, distinct patients counted in
// memory, and the run's end through the one report run (preview, printing, notices).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/decl.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace factura::reports {

// What the billing window hands every invoice report.
struct InvoiceArgs {
    long code = 0;
    long period = 0;
    int coverage = 0;
    int presentation = 0;
    int option = 0;  // the practice group a coverage-5701 invoice was billed for
    std::string voucher{};           // the header's main voucher number
    std::string transportVoucher{};  // the voucher number of its transport invoice
    int part = 0;                    // the part of a report printed in parts
};

// The preview question of a report.
// The report-preview settings file most reports name.
inline constexpr const char* kPreviewSettings = "Cpcsrpts.ini";
struct AskTexts {
    const char* title = "Vista Previa";
    const char* question = "Desea una vista previa del reporte ?";
    const char* settings = kPreviewSettings;
};

// One patient as the reports tell patients apart: coverage, affiliate, letter, centre.
using PatientKey = std::tuple<long long, std::string, std::string, long long>;
PatientKey patientOf(const rt::Record& line);

class InvoiceReport : public sh::ReportSource {
public:
    InvoiceReport(InvoiceArgs args, std::vector<const rt::FileDef*> files, rt::report::ReportDefinition definition);

    rt::report::BandLayout& layout() { return layout_; }
    const InvoiceArgs& args() const { return args_; }

    void open() override;
    long recordCount() override;
    void quickScan(bool on) override;
    bool readNext() override;
    void printRecord() override;
    void close() override;

    // Lines whose centre is not this one are never read; tests set it, runs take GLO:Cuenta.
    void setCentre(long centre) { centre_ = centre; }

protected:
    // Once, on the first line, before it prints: the report's fixed texts.
    virtual void begin() {}
    // Once, after the last line printed, before the closing bands: what follows the lines.
    virtual void end() {}
    // Computes the line's texts and prints its bands.
    virtual void printLine(const rt::Record& line) = 0;
    // The file that drives the run (FacCue), and its records the report prints: by default
    // the invoice's lines of this centre.
    virtual const rt::FileDef& primary() const;
    virtual void load(std::vector<rt::Record>& records);
    // Which invoice lines the report takes (all by default).
    virtual bool takes(const rt::Record&) const { return true; }
    // Looks the lines over before anything prints; throws ReportStopped to refuse them.
    virtual void check(std::vector<rt::Record>&) {}
    // Lines in the order of the patient's name (by default), or as the invoice holds them.
    virtual bool byName() const { return true; }

    // Texts of the current line, cleared before each line, and of the whole run.
    void line(std::string name, std::string value) { line_[std::move(name)] = std::move(value); }
    void run(std::string name, std::string value) { run_[std::move(name)] = std::move(value); }
    std::string runText(std::string_view name) const;
    void show(std::string_view item, bool shown) { layout_.setHidden(item, !shown); }
    // Items shown or hidden per line: each line starts from these, never from the last line's.
    void itemDefault(std::string item, bool shown) { itemDefaults_.emplace_back(std::move(item), shown); }
    // True the first time a patient appears in the run.
    bool countPatient(const rt::Record& line) { return patients_.insert(patientOf(line)).second; }
    long patients() const { return long(patients_.size()); }
    long centre() const { return centre_; }
    // The line being printed.
    const rt::Record& current() const { return lines_[next_ - 1]; }

private:
    std::string field(std::string_view name) const;
    void loadLines();
    void startLine();

    InvoiceArgs args_;
    std::vector<const rt::FileDef*> files_;
    sh::OpenFiles open_;
    std::vector<rt::Record> lines_;
    std::size_t next_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    long centre_;
    std::map<std::string, std::string, std::less<>> line_;
    std::map<std::string, std::string, std::less<>> run_;
    std::set<PatientKey> patients_;
    std::vector<std::pair<std::string, bool>> itemDefaults_;
    rt::report::BandLayout layout_;
};

// A report that refuses to print (missing data) leaves its run with this, after its
// message; nothing is shown or printed.
struct ReportStopped {};

// The billing reports ask their questions with the question icon and tell an empty report
// with the exclamation icon.
sh::ReportRunOptions billingRun();
// The control reports of the patient lists ask whether to preview with the question icon;
// the rest as every report.
sh::ReportRunOptions controlRun();

// Runs the report: the preview question with `ask`, then the progress window and the
// preview or the printing. Leaves the report's response in GlobalResponse.
void runInvoiceReport(InvoiceReport& report, AskTexts ask = {}, sh::ReportRunOptions options = billingRun());

}  // namespace factura::reports
