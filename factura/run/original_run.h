#pragma once
// "GENERA FACTURA/Complemento": the original presentation of the window's coverage and
// period, checked, cleaned up and handed to the engine its billing type and code choose;
// a complement chosen in the presentation list is handed over to the complement run.
// Returns when the run ended or stopped; a failure ends the window (rt::EndWindow).
#include "factura/run/driver_steps.h"

namespace factura {

void runOriginal(const RunContext& run);

}  // namespace factura
