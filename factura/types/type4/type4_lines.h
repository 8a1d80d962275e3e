#pragma once
// The lines of one type-4 patient, as the original and the complement build them: the
// dialysis step (module or sessions, haemodiafiltration, DPCA/DPA treatment, training and
// icodextrin), the transport step by distance and, for coverage 5702, the AVT, chronic
// inpatient, COVID-19 and ambulance lines. All of a patient's lines are built in one line
// record: each line changes its own fields and is added again.
#include <string>

#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type4 {

// How far a patient is billed.
struct Billing {
    bool complement = false;
    bool discharged = false;
    // A complement's option: 1 modules and transport, 2 modules, 3 transport, 4 the coverage
    // 5702 lines only (AVT, chronic inpatient, COVID-19, ambulance). An original bills as 1.
    int option = 1;
};

class Type4Lines {
public:
    Type4Lines(RunFrame& frame, Billing how);

    // The patient's line record: his identity, "Combinada", and the working values cleared.
    void start();
    // The DPCA limit of coverage 5702, the patient's billing module and the coverage; a
    // missing one stops the run.
    void checks();
    // The amounts by dialysis type and coverage, then the dialysis lines.
    void prepareDialysis();
    void writeDialysis();
    void transport();
    void lines5702();

    // A complement counts the patient once one of his steps billed (a line written, or a
    // dialysis step of the no-charge mark that writes none).
    bool billed() const { return billed_; }

private:
    int coverage() const;
    long sessions() const;
    int dialysisType() const;
    bool acute() const;
    bool noCharge() const;
    void write(const rt::Decimal& amount, const char* failure);
    void dpcaLines();
    rt::Decimal transportAmount(const rt::Decimal& km) const;
    rt::Decimal transport6002(const rt::Decimal& distance) const;
    // The kilometres billed, the distance found and the sessions override; true with a distance.
    bool distance();

    RunFrame& frame_;
    Billing how_;
    rt::Decimal amount_;    // the dialysis line's amount
    rt::Decimal monthly_;   // DPCA/DPA monthly treatment
    rt::Decimal training_;  // DPCA/DPA catheter placement and training
    bool billed_ = false;
};

}  // namespace factura::type4
