#pragma once
// Annex IV of a billing-type-2 invoice grouped by sub-index: per sub-index its lines, its
// distinct patients and sessions and its sub-totals by dialysis, transport and the Covid-19
// additional; then the invoice's totals. The first part takes common and transit patients, the second
// acute dialysis. Patients are told apart in memory, per sub-index and per run.
#include <set>
#include <string>

#include "factura/reports/invoice_report.h"
#include "runtime/values/decimal.h"

namespace factura::reports {

// The sub-index heading: " /PP" for sub-index 1, " /" and the number otherwise, with
// " - DIALISIS AGUDAS" in part 2.
std::string subIndexLabel(long subIndex, int part);
// The class a line belongs to in `part`: "Común", "Tránsito", "Agudo"; blank when not taken.
std::string subIndexClass(int part, long lineClass);

class Anexo4SubIndex : public InvoiceReport {
public:
    Anexo4SubIndex(InvoiceArgs args, long today);

    struct Sums {
        long patients = 0, sessions = 0;
        rt::Decimal dialysis, transport, covid, general;
    };
    const Sums& run() const { return run_; }

protected:
    bool takes(const rt::Record& line) const override;
    void load(std::vector<rt::Record>& lines) override;
    void begin() override;
    void printLine(const rt::Record& line) override;
    void end() override;

private:
    void closeSubIndex();
    void setTexts();

    long today_;
    std::optional<long> subIndex_;
    Sums sub_, run_;
    std::set<PatientKey> subPatients_, runPatients_;
};

void IMPAXO4SUBIND(long code, long period, int coverage, int presentation, int part);

}  // namespace factura::reports
