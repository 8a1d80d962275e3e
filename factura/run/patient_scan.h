#pragma once
// The patients a run visits and the rules that say which of them are billed: the walk over
// the coverage's patients (an original) or this station's ticked rows (a complement), the
// active and discharged tests, and the discharge that lets a discharged patient be billed.
// Every visit finds the patient in Pacientes' buffer.
#include <functional>

namespace factura {

class RunFrame;

// Visits each Pacientes row of the run: an original the coverage's patients in key order,
// a complement the ticked patients of this run.
void forEachPatient(RunFrame& frame, bool complement, const std::function<void()>& visit);

// The patient's last discharge of kind 1: the first of its month and its billing mark.
struct Discharge {
    long month = 0;
    int billedInMonth = 0;  // EGR:FACTURAMES
};
Discharge lastDischarge();

// Billed as discharged: a discharge in the period or after it.
bool dischargeBillable(const Discharge& d, long period);

// An active patient of the centre: billed, state 1 and its required datum given.
bool isActive(long centre);
// A discharged patient of the centre (state 2, required datum given), whatever its mark.
bool isDischarged(long centre);

// forEachPatient, billing the centre's active patients through `active` and its discharged
// ones whose discharge lets them be billed through `discharged`.
void forEachBillablePatient(RunFrame& frame, bool complement, const std::function<void()>& active,
                            const std::function<void(const Discharge&)>& discharged);
// The walk that looks at a patient twice: an active one billed with `bill(false)`; then a
// discharged one whose discharge lets him be billed with `bill(true)`, unless he left in
// the billed month and that month is not billed.
void forEachMytPatient(RunFrame& frame, bool complement, const std::function<void(bool discharged)>& bill);

}  // namespace factura
