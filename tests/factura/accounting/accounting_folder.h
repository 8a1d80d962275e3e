#pragma once
// A billing folder beside an accounting system's folder tree ("Grales", its "Principa"
// and the 2024 fiscal year's folder) holding the files a posting reads and writes, all of
// them open for the test; with its fiscal year, a third party, and the rows of each file
// read back.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "factura/accounting/posting_windows.h"
#include "factura/support/billing_folder.h"
#include "runtime/storage/record.h"
#include "support/temp_folder.h"

namespace testing_support {

// The postings' windows, scripted: the concept prompt answers with what the test set
// (the proposal cut to 30 when nothing was set) and records whether a transaction was
// open while it asked.
struct ScriptedPostingWindows : factura::accounting::PostingWindows {
    std::vector<std::string> proposed;
    std::optional<std::string> typed;
    bool askedInsideTransaction = false;
    int postedNotices = 0;
    std::vector<std::string> partNotices;
    std::function<void()> whileAsked;  // runs while the prompt is up
    void WINCONCEPTOFACTURA(const std::string& text) override;
    void WINFACTURACONTABILIZADA() override { ++postedNotices; }
    void WININFCONTA(const std::string& text) override { partNotices.push_back(text); }
};

class AccountingFolder : public BillingFolder {
public:
    static constexpr long kYear = 2024;
    AccountingFolder();
    void TearDown() override;

    // Every row of a file, in record order.
    std::vector<rt::Record> rows(const rt::FileDef& def);
    // Adds a row filled by `fill` to an open file; its code.
    int add(const rt::FileDef& def, const std::function<void(rt::Record&)>& fill);
    // A counter row of Numera.
    void counter(short code, short year, long number);
    long counterValue(short code, short year);  // -1 when the row is missing
    // The accounting parameters of `coverage` at centre 12: third party 700, voucher type
    // FCA, "Neto Gravado" on 4.1.10.10.001, the total on 1.1.20.10.005.
    void centreParameters(int coverage, const char* name);
    // A coverage with the same accounting block of its own, and its billing type.
    void coverageBlock(int code, const char* name, int billingType);
    // A numbered invoice of `coverage` at centre 12, dated 15 March 2024 for March 2024,
    // with one line per amount.
    void invoice(long code, int coverage, const std::vector<double>& amounts, const std::string& voucher = "000100000345");
    // A snapshot of every accounting row and the header marks, to compare before and after.
    std::string everything();

    TempFolder accounting;
    std::filesystem::path grales, principa, yearFolder;
    ScriptedPostingWindows windows;
    std::vector<rt::DataFile*> held;
};

}  // namespace testing_support
