#pragma once
// A station whose data folder holds the billing files, open for the test, with helpers to
// write headers and lines, and the invariant every billing test checks at its end:
//   each header in force totals the sum of its lines, an annulled header (kept with its old
//   total) has no lines, no line lacks its header, and no two headers share an invoice code.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace testing_support {

struct HeaderRow {
    long long code;
    double total;
    bool annulled = false;
};
struct LineRow {
    long long code;
    double amount;
};
// What breaks the invariant in these rows; empty when they are sound.
std::vector<std::string> invariantFaults(const std::vector<HeaderRow>& headers, const std::vector<LineRow>& lines);
// The same over the current folder's FactCab and FacCue.
std::vector<std::string> billingInvariantFaults();

class BillingFolder : public ::testing::Test {
public:
    BillingFolder();
    // Every billing test ends with the invariant checked.
    void TearDown() override;

    rt::DataFile& file(const rt::FileDef& def) { return station.file(def); }
    // Adds a header (no transaction of its own); returns the write's code.
    int header(int code, int centre, int coverage, double total, const std::string& voucher = {});
    int line(int code, double amount, const std::string& name = "PACIENTE");
    void dropLines(long code);  // every line of the invoice
    void counter(long value);  // the invoice counter row, holding `value`
    // A user holding `doors`, logged on (UserName_ as it was before).
    void logOnHolding(std::initializer_list<short> doors);

    Station station;
    sh::OpenFiles open;
};

}  // namespace testing_support
