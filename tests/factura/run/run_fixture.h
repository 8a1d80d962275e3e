#pragma once
// A billing folder with what a run reads (coverages, update log, patients) and a tiny
// engine that bills the lines it is given.
#include <optional>
#include <string>
#include <vector>

#include "factura/run/run_frame.h"
#include "factura/support/billing_folder.h"
#include "records/actual.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace testing_support {

// One line the test engine writes: the patient's affiliate number and the amount.
struct TestLine {
    long affiliate;
    const char* amount;
};

class LinesEngine : public factura::Engine {
public:
    explicit LinesEngine(std::vector<TestLine> lines, factura::EngineSpec spec = factura::EngineSpec::original("TESTENGINE"))
        : spec_(std::move(spec)), lines_(std::move(lines)) {}
    const factura::EngineSpec& spec() const override { return spec_; }
    void billPatients(factura::RunFrame& frame) override;

private:
    factura::EngineSpec spec_;
    std::vector<TestLine> lines_;
};

class RunFolder : public BillingFolder {
public:
    RunFolder();

    void coverage(int code, int billingType, const std::string& text = {});
    void counter(long value);  // the invoice counter row, holding `value`
    std::optional<long long> counterValue();
    void update(long number);  // an Actual row
    long long headers();
    long long linesOnDisk();
    long long scratchRows();
    // The header of an invoice code into FactCab's buffer; false when missing.
    bool readHeader(long code);
    std::vector<std::string> texts();  // the messages shown, in order

    factura::RunVariables vars;
};

}  // namespace testing_support
