/*
 * Runs the record loop shared by every invoice report, serving as the report runner's record
 * source. open takes the files and loads the invoice's lines once. load walks the invoice code's
 * key, keeps this centre's lines that the report takes and sorts them by name; check can then
 * refuse them. readNext only advances an index. printRecord calls begin before the first line,
 * resets the line texts and item visibility, then calls printLine. readNext calls end once after
 * the last line. The layout reads every field through field(), which looks at line texts before
 * run texts.
 */
#include "factura/reports/invoice_report.h"

#include <algorithm>

#include "records/fac_cue.h"
#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace factura::reports {

namespace {
const auto& FAC1() { return rec::FacCue(); }
}  // namespace

PatientKey patientOf(const rt::Record& line) {
    // Lines that match on coverage, affiliate number (as decimal text), clipped letter and centre
    // count as one patient in countPatient.
    return {line.getLong(FAC1().CODIGOMUTUAL), line.getDecimal(FAC1().CODIGOAFILIADO).toString(),
            std::string(rt::clip(line.getString(FAC1().LETRA))), line.getLong(FAC1().CENTRO)};
}

InvoiceReport::InvoiceReport(InvoiceArgs args, std::vector<const rt::FileDef*> files,
                             rt::report::ReportDefinition definition)
    : args_(args),
      files_(std::move(files)),
      centre_(GLO::Cuenta),
      layout_(std::move(definition), [this](std::string_view f) { return field(f); }) {}

std::string InvoiceReport::field(std::string_view name) const {
    // Texts print without the blanks their pictures pad them with, so centred ones centre.
    if (auto it = line_.find(name); it != line_.end()) return std::string(rt::clip(it->second));
    if (auto it = run_.find(name); it != run_.end()) return std::string(rt::clip(it->second));
    // A band may name a text no line set yet: it prints blank, never a previous line's.
    return {};
}

std::string InvoiceReport::runText(std::string_view name) const {
    auto it = run_.find(name);
    return it == run_.end() ? std::string() : it->second;
}

void InvoiceReport::startLine() {
    line_.clear();
    // Visibility is reset from the item defaults for every line, so a show() on one line never
    // carries over to the next.
    for (const auto& [item, shown] : itemDefaults_) show(item, shown);
}

void InvoiceReport::open() {
    for (const rt::FileDef* def : files_) open_.take(rt::fileOf(*def));
    // The primary file is taken after the report's own files, and the lines are loaded at once,
    // before any readNext.
    open_.take(rt::fileOf(primary()));
    loadLines();
}

// This is the primary file's record count, not the number of loaded lines.
long InvoiceReport::recordCount() { return long(rt::fileOf(primary()).records()); }

void InvoiceReport::quickScan(bool on) {
    (void)rt::fileOf(primary()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

const rt::FileDef& InvoiceReport::primary() const { return FAC1(); }

void InvoiceReport::loadLines() {
    lines_.clear();
    load(lines_);
    check(lines_);
}

void InvoiceReport::load(std::vector<rt::Record>& lines) {
    rt::FileCursor c(rt::fileOf(FAC1()));
    // Only CODIGO is set on a cleared record, so the cursor starts at this code's first key entry.
    // The loop stops at another code or when next() fails.
    c.rec().clear();
    c.rec().set(FAC1().CODIGO, args_.code);
    c.setFromRecord(FAC1().KeyCodigoRelacion);
    while (c.next() == 0 && c.rec().getLong(FAC1().CODIGO) == args_.code) {
        // An invoice code belongs to one centre; a line of another centre never prints here.
        if (c.rec().getLong(FAC1().CENTRO) != centre_) continue;
        if (takes(c.rec())) lines.push_back(c.rec());
    }
    // The reports' order: the patient's name, lines of one name in the order they were added.
    if (byName())
        std::stable_sort(lines.begin(), lines.end(), [](const rt::Record& a, const rt::Record& b) {
        return rt::comparePadded(a.getString(FAC1().NOMBRE), b.getString(FAC1().NOMBRE)) < 0;
    });
}

bool InvoiceReport::readNext() {
    if (next_ >= lines_.size()) {
        // end runs once, and only if begin ran. With no lines, or none printed, neither runs.
        if (begun_ && !ended_) {
            ended_ = true;
            startLine();
            end();
        }
        return false;
    }
    // next_ stays one past the current line; current() and printRecord read lines_[next_ - 1].
    ++next_;
    return true;
}

void InvoiceReport::printRecord() {
    // Nothing prints before the first readNext or after the list is exhausted.
    if (next_ == 0 || next_ > lines_.size()) return;
    if (!begun_) {
        begun_ = true;
        begin();
    }
    startLine();
    printLine(lines_[next_ - 1]);
}

void InvoiceReport::close() {
    lines_.clear();
    open_.release();
}

sh::ReportRunOptions billingRun() {
    sh::ReportRunOptions o;
    o.previewIcon = o.cancelIcon = rt::Icon::Question;
    o.noticeIcon = rt::Icon::Exclamation;
    return o;
}

sh::ReportRunOptions controlRun() {
    sh::ReportRunOptions o;
    o.previewIcon = rt::Icon::Question;
    return o;
}

void runInvoiceReport(InvoiceReport& report, AskTexts ask, sh::ReportRunOptions options) {
    sh::LOADDISPLAYSTRINGS(ask.settings, "", ask.title, ask.question);
    try {
        GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings(), options);
    } catch (const ReportStopped&) {
        report.close();
        GlobalResponse = 2;
    }
}

}  // namespace factura::reports
