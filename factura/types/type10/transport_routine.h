#pragma once
// The transport of a type-10 patient whose module is "A" or "B" (or numbered), worked out on
// the line being built with the patient's PacModul and Modulos rows in hand.
#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type10 {

// TRASLADOTIPO10: the transport amount. A module without transport ("C", "D") is announced
// and asked about (No ends the run; Yes bills no transport); a transport-sessions override
// is offered and, when accepted, replaces `transportSessions`. Modules "1" to "3" pay the
// line's sessions, "A" and "B" `transportSessions`: distance x 2 x sessions x km price.
rt::Decimal TRASLADOTIPO10(RunFrame& frame, rt::Decimal& transportSessions);

// Coverage 7313's module "B": the kilometres beyond those its module "A" includes, there and
// back, x `sessions` x the patient's own km price (negative for a patient nearer than them).
rt::Decimal beyondModuleA(long sessions);

// The stop of a DPCA patient declaring more than one session, as these engines word it.
void checkDpcaOriginal(RunFrame& frame);

}  // namespace factura::type10
