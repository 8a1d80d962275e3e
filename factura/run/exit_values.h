#pragma once
// The exit values of a discharged patient, read from his Egresos rows in date order: the
// last discharge (its date, the first of its month, its day and its bill-exit-month mark)
// and the last re-admission. Each engine reads them afresh for the patient in Pacientes'
// buffer, and decides with them as its type does.
namespace factura {

class RunFrame;

struct ExitValues {
    long discharge = 0;    // date of the last discharge
    long readmission = 0;  // date of the last re-admission (any other kind of row)
    long month = 0;        // the first of the last discharge's month; 0: none
    int mark = 0;          // that row's bill-exit-month mark
    bool any() const { return month != 0; }
};

ExitValues readExitValues();

// Discharged after his last re-admission, in the billed month or later.
bool dischargedSinceReadmission(const ExitValues& e, long period);
// Left in the billed month or later, re-admissions aside.
bool leftFromPeriod(const ExitValues& e, long period);
// Left in the billed month with a mark that does not bill that month.
bool leftUnbilledInPeriod(const ExitValues& e, long period);

// A discharged patient billed for the last time leaves the billing: his billing mark is
// set to 0 in his stored row ("Error al actualizar Pacientes..." when it cannot be).
void clearBillingMark(RunFrame& frame);

}  // namespace factura
