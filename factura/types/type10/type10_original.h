#pragma once
// What the type-10 engines share: the walk over the coverage's patients, or a complement's
// ticked ones (the active ones, and those who left in the billed month or later; an original
// only those marked to be billed), the line a patient starts with, and the header's capita.
#include <optional>
#include <string>

#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "runtime/values/decimal.h"

namespace rt {
class Record;
}

namespace factura::type10 {

// The records in hand while a patient is billed: the line being built, the patient's
// billing module (PacModul) and its price row (Modulos).
rt::Record& line();
const rt::Record& module();
const rt::Record& price();

class Type10Original : public Engine {
public:
    explicit Type10Original(const char* name, bool complement = false);
    const EngineSpec& spec() const override { return spec_; }
    void billPatients(RunFrame& frame) override;
    void closeHeader(RunFrame& frame) override;

protected:
    // One patient's lines; `exit` is set for a discharged patient.
    virtual void bill(const std::optional<ExitValues>& exit) = 0;
    // The patient's line with his sessions and dialysis type, stopped for a DPCA patient
    // declaring more than one session; a complement that repeats the original's sessions
    // takes them (and its second text) from the patient's original line.
    void startLine();
    bool complement() const { return spec_.complement; }
    // The module code as the engine compares it: a complement reads "01" or " 1" as "1".
    std::string moduleCodeOf() const;
    int coverageCode() const;
    long sessions() const;
    int dialysis() const;  // PAC:TipoDialisis
    // The coverage's module (MUT:IMPORTECAPITA).
    rt::Decimal capita() const;
    // The amount, or the coverage's session value x the sessions for a module billed per session.
    rt::Decimal perSession(const rt::Decimal& amount) const;
    // Coverage 7301 prices an HIV-positive patient, then one with the VAT mark, by session.
    rt::Decimal rules7301(rt::Decimal amount);
    // Sets the line's dialysis type to PAC:TipoDialisis followed by `digit` (2 and 3: 23).
    void dialysisFollowedBy(int digit);
    bool hiv7301() const;
    // The patient travels with the centre's transport (his no-transport mark is 0).
    bool withTransport() const;

    RunFrame* frame_ = nullptr;

private:
    EngineSpec spec_;
};

}  // namespace factura::type10
