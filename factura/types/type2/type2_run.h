#pragma once
// FACT_TIPO2's run: the state its per-patient steps share (the amounts of the patient's
// month, the kept practice code, the sessions saved for the transport) and the steps
// themselves, in the order the run calls them. A failed check or write shows its message,
// marks the run and lets it go on; the frame rolls the invoice back at the end.
#include <array>
#include <string>

#include "factura/run/run_frame.h"
#include "factura/types/type2/amounts.h"
#include "runtime/values/decimal.h"

namespace factura::type2 {

enum Item { Treatment, Placement, Extraction, Replacement, SetChange, Control, SessionRule, kItems };

class Type2Run {
public:
    Type2Run(RunFrame& frame, bool complement);

    RunFrame& frame() { return f_; }

    // The line's patient fields for the Pacientes row in the buffer.
    void prepareLine(bool discharged);
    // The complement's own steps before the checks.
    void complementSteps();
    void CONTROLESTIPO2();
    void CONTROLMODULOBONOS();
    void IMPORTESTIPO2();
    void LINEASTIPO2();
    void TRASLADOSTIPO2();
    void FACTURAEGRESADO();

    void fail(const std::string& text);
    // Adds the line as it stands with `amount`; a failed add shows `failure` with the error
    // number and marks the run.
    void write(const rt::Decimal& amount, const std::string& failure);

    // The discharged patients' acute coverages, whose acute line is their own.
    static bool dischargedAcuteCoverage(int coverage);

private:
    void dpcaQuestion();
    void IMPORTESDPCA(bool dpa);
    void IMPORTESHD();
    void IMPORTESHDF();
    void acuteLines();
    void itemLines(bool dpa, bool discharged);
    void sessionLineExtras();
    void acutesLine();
    void covidLine(bool perSession, const std::string& failure);
    void dischargedAcuteLine();
    void dischargedLines();
    void dischargedExtras();
    void transitLine();
    Patient patient() const;
    bool readCoverage();

    RunFrame& f_;
    bool complement_;
    long period_;
    int coverage_;

    std::array<rt::Decimal, kItems> items_{};
    std::array<rt::Decimal, 6> hivItems_{};
    rt::Decimal acuteHiv_;
    rt::Decimal chronicHiv_;
    std::string keptCode_;
    std::string sessionRuleCode_;
    long savedSessions_ = 0;
    bool discharged_ = false;  // FACTURAEGRESADO is billing the patient
};

}  // namespace factura::type2
