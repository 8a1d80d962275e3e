#pragma once
// The module amount of a discharged patient of coverage 7316, worked out in the middle of a
// type-10 engine's patient loop on the line being built.
#include "factura/run/exit_values.h"
#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type10 {

// CAPITATIPO10: reads the coverage, the patient's module and its price row, fills the line's
// module fields and gives, in place of the engine's `amount`, the amount of the days or
// sessions the patient stayed (also left in FAC1:IMPORTE). A missing row or authorisation
// date ends the run; an authorisation after the billed month gives 0 with a notice.
rt::Decimal CAPITATIPO10(RunFrame& frame, const ExitValues& exit, const rt::Decimal& amount);

// CAPITAYTRASLADOTIPO10: for the same patient once his module line is written, the module
// fields again and the transport due by the line's dialysis type (haemodialysis authorised
// before the period, or DPCA on module 2; a DPCA patient on another module ends the run).
rt::Decimal CAPITAYTRASLADOTIPO10(RunFrame& frame, rt::Decimal& transportSessions);

}  // namespace factura::type10
