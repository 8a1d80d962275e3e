#pragma once
// What the type-10 originals share: the walk over the coverage's patients (the active ones,
// and those who left in the billed month or later and are marked to be billed), the line a
// patient starts with, and the header's capita.
#include <optional>

#include "factura/run/engines.h"
#include "factura/run/exit_values.h"

namespace factura::type10 {

class Type10Original : public Engine {
public:
    explicit Type10Original(const char* name);
    const EngineSpec& spec() const override { return spec_; }
    void billPatients(RunFrame& frame) override;
    void closeHeader(RunFrame& frame) override;

protected:
    // One patient's lines; `exit` is set for a discharged patient.
    virtual void bill(const std::optional<ExitValues>& exit) = 0;
    // The patient's line with his sessions and dialysis type, stopped for a DPCA patient
    // declaring more than one session.
    void startLine();
    int coverageCode() const;
    long sessions() const;
    int dialysis() const;  // PAC:TipoDialisis

    RunFrame* frame_ = nullptr;

private:
    EngineSpec spec_;
};

}  // namespace factura::type10
