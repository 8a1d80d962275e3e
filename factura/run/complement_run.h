#pragma once
// "Emite  Complemento": a complement presentation (1 to 20) of the window's coverage and
// period for the patients chosen in CARGACOMPLEMENTOS, handed to the complement engine its
// billing type, code and option choose. Returns when the run ended or stopped; a failure
// ends the window (rt::EndWindow).
#include "factura/run/driver_steps.h"

namespace factura {

void runComplement(const RunContext& run);

}  // namespace factura
