#pragma once
// The routines of the modules-and-transport engines that settle one patient's transport:
// CONTROLSESIONESTRASLADOS (the transport sessions, the module's price and the transport
// amount) and TRASLADOSENTRANSITO (the distance line of coverages 43, 60 and 5003, the
// transport line of coverage 5703). They work on the patient in Pacientes' and PacModul's
// records and the line being built, and keep the patient's working values in one state.
#include <string>

#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type3 {

// The working values of one patient's transport, kept between the routines.
struct PatientTransport {
    rt::Decimal moduleAmount;  // the module line's amount
    rt::Decimal transport;     // the run's transport amount
    int sessions = 0;          // transport sessions
    bool dated = false;        // sessions from the module's dates only
    bool inTransitRefused = false;
    // The module's code has no transport price: the transport is billed as 0, with a warning
    // where it would be used, never with the amount an earlier patient left.
    bool unpriced = false;
    std::string unpricedCode;
};

// The discharged patients' body builds its distance line for more coverages and bills
// an acute 5703 patient's transport too.
enum class TransportBody { Active, Discharged };

// Leaves the patient module's row in Modulos' record; a missing row ends the run. A
// discharged patient's transport sessions start from its own sessions, never from the
// count an earlier patient left.
void CONTROLSESIONESTRASLADOS(RunFrame& frame, PatientTransport& t, TransportBody body = TransportBody::Active);
void TRASLADOSENTRANSITO(RunFrame& frame, PatientTransport& t, TransportBody body = TransportBody::Active);

// The transport amount of a line: 0 with the warning when the module has no transport
// price (see PatientTransport::unpriced).
rt::Decimal transportToBill(const PatientTransport& t);

}  // namespace factura::type3
