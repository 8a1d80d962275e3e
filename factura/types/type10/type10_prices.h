#pragma once
// The pro-rating of a type-10 module by the quarter of the month in which the patient was
// authorised or left, and the module amount of a discharged patient of coverage 7316.
#include <optional>

#include "runtime/values/decimal.h"

namespace factura::type10 {

// An active patient authorised within the billed month pays the quarters still ahead:
// days 1-8 the whole amount, 9-15 three quarters, 16-22 half, from 23 a quarter.
// Authorised in another month: the whole amount.
rt::Decimal fromAuthorisation(const rt::Decimal& amount, long authorised, long period);
// A patient who left within the billed month pays the quarters he stayed: days 1-8 a
// quarter, 9-15 half, 16-22 three quarters, from 23 the whole amount. Left later: whole.
rt::Decimal toDischarge(const rt::Decimal& amount, long left, long period);

struct DischargeModule {
    int dialysisType = 0;       // PAC:TipoDialisis
    rt::Decimal modulePrice;    // the Modulos row's price
    long sessions = 0;          // FAC1:SESIONES
    bool perSession = false;    // PacModul's per-session mark is 1
    rt::Decimal capita;         // MUT:IMPORTECAPITA
    rt::Decimal sessionValue;   // MUT:VALORSESIONH
};
// CAPITATIPO10's amount of a patient who left on `left` (period = the billed month's 1st):
// DPCA and DPA a thirtieth of the module per day stayed in the month of leaving (never more
// than the month), the whole module when he left later, none when earlier; haemodialysis the
// module per session up to the 15th, the coverage's module (or its sessions) from the 16th.
rt::Decimal dischargeModule(const DischargeModule& in, long left, long period);

}  // namespace factura::type10
