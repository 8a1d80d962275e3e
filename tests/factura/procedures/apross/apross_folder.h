#pragma once
// The generic billing folder with what the APROSS runs read beside it: the SVI validations
// of the month, the centre's SVI findings, and a text of a run that shows, beside the
// invoice, every line's own fields, the findings, the recorded patients, the counter and
// the questions with their titles in the order asked.
#include <string>

#include "factura/support/engine_folder.h"

namespace testing_support {

class AprossFolder : public EngineFolder {
public:
    AprossFolder();

    // Coverage 52 or 54 (capita 5000, session value 400, first acute sessions 600) or 7305.
    void aprossCoverage(int code);
    // The month's validation row: the first `dialysis` and `transports` codes given; a code
    // listed in `blankAt` (1-based) is left "0".
    void validations(int coverage, long affiliate, int dialysis, int transports, int blankAt = 0);
    // The patient's prescribed sessions changed after a run.
    void prescribe(int coverage, long affiliate, int sessions);
    // A finding of an earlier run, of this centre or another.
    void finding(int centre, long affiliate, const char* note);
    // The affiliates with findings and their three notes, in key order.
    std::string findings() const;
    // invoiceText() with each line's kind, billing form, distance, authorisation and
    // per-session text, the findings, the recorded patients and the counter.
    std::string aprossText() const;
    void expectAprossText(const std::string& expected) const;
};

}  // namespace testing_support
