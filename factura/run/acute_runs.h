#pragma once
// "Facturación Agudos" and "Facturación Consultas Médicas": an invoice of the coverage's
// acute-dialysis patients (presentation 90) or medical consultations (91) for the period.
// Returns when the run ended or stopped; a failure ends the window (rt::EndWindow).
#include "factura/run/driver_steps.h"

namespace factura {

void runAcute(const RunContext& run);
void runConsultations(const RunContext& run);

}  // namespace factura
