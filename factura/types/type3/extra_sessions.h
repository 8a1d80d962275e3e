#pragma once
// The extra sessions of a modules-and-transport patient: the extra-session line (practice
// "2701021") and, when the user agrees, the transport of those sessions.
// SESIONESEXTRAS (active patients) adds the additional-module line after them;
// SESIONESEXTRASPACIENTE (discharged patients) leaves that line to its caller.
#include <string>

#include "factura/types/type3/session_transport.h"

namespace factura::type3 {

// Prices the extras module in Modulos' record for the run's coverage: the extra sessions'
// amount, and their transport into `t` (unpriced for S and U); false when the code bills
// no line.
bool priceExtras(int coverage, const std::string& code, PatientTransport& t, rt::Decimal& amount);

void SESIONESEXTRASPACIENTE(RunFrame& frame, PatientTransport& t);
void SESIONESEXTRAS(RunFrame& frame, PatientTransport& t);

// The additional-module line of both bodies, with the first-dialysis check for the
// coverages that check it.
void additionalModuleLine(RunFrame& frame);

}  // namespace factura::type3
