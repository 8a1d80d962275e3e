#pragma once
// For the invoice report tests: a billing folder with the master rows a report joins
// (centre, coverage, complement, patients), invoice lines written from a short spec, a
// run whose pages are kept instead of shown, the PDF read back and the golden listings.
#include <filesystem>
#include <string>

#include "factura/reports/invoice_report.h"
#include "factura/support/billing_folder.h"
#include "runtime/report/document.h"
#include "runtime/messages/scripted_messages.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

namespace reports_test {

struct LineSpec {
    long code = 0;
    std::string name{};
    long long affiliate = 0;
    long coverage = 0;
    long kind = 0;  // the line kind
    long dialysisKind = 2;
    double amount = 0;
    std::string clave{};
    std::string mark{};  // OTROTEXTO1
    long sessions = 13;
    long presentation = 1;
    long centre = 7;
    std::string vat{};
    long aux1 = 0;        // OTRONUMAUX1: a concept or sub-index
    long lineClass = 0;    // OTRONUMAUX2: a class or patient status
    double aux9 = 0;       // the unit amount or the kilometres
    long sintra = 0;
    long patientKind = 0;  // TIPOPACIENTE
    std::string text2{};   // OTROTEXTO2
    std::string document{};
    std::string letter{};
};

// A patient's billing module row.
struct ModuleSpec {
    long long affiliate = 0;
    long coverage = 0;
    double km = 0;          // one-way to the centre
    long kmNearest = 0;     // one-way to the nearest centre
    long moduleType = 0;
    std::string bono{};
    bool taxed = false;
    bool monthly = false, placement = false, extraction = false, replacement = false;
    std::string module{};
    long centre = 7;
};

struct PatientSpec {
    long long affiliate = 0;
    std::string name{};
    long coverage = 0;
    long sex = 1;
    long birth = 0;
    long dialysisType = 2;
    long transplantable = 1;
    std::string reasons{};
    long etiology = 0;
    std::string locality{};
    long centre = 7;
};

class ReportFolder : public testing_support::BillingFolder {
public:
    ReportFolder();

    void centre(long code, const std::string& name);
    void coverage(long code, const std::string& name, long billingType = 3);
    void complement(long number, const std::string& name);
    void patient(const PatientSpec& p);
    void addLine(const LineSpec& l);
    // Opens PacModul for the test's life on first use.
    void module(const ModuleSpec& m);
    // A header for `code` whose total is the sum of its lines (the billing invariant).
    void headerFor(long code, long centre, long coverage);

private:
    bool moduleOpen_ = false;
};

// Where a test's pages go: kept, with the number of previews and printings.
struct KeptPages : sh::ReportOutput {
    rt::report::Document pages;
    int previews = 0;
    int prints = 0;
    int preview(const rt::report::Document& p, int&) override {
        ++previews;
        pages = p;
        return 2;
    }
    void print(const rt::report::Document& p, int) override {
        ++prints;
        pages = p;
    }
};

// Runs a report with the preview question answered Yes (or `answer`); the previewed pages.
rt::report::Document previewed(factura::reports::InvoiceReport& report, rt::ScriptedMessages& messages);

std::string pdfText(const rt::report::Document& pages, const std::filesystem::path& pdf);
// Compares with tests/factura/reports/golden/NAME; UPDATE_GOLDEN writes it from `actual` first.
void expectGolden(const std::string& name, const std::string& actual);

// The texts of every page, one a line, in the order they were placed.
std::string texts(const rt::report::Document& d);
// How many times `part` occurs in `text`.
int count(const std::string& text, const std::string& part);

}  // namespace reports_test
