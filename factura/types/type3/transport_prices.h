#pragma once
// What a module code bills on the transport lines of billing type 3: the main transport
// line of the transport-only runs (original and complement) and the transport of the
// extra sessions. Pure pricing: the engines read the rows and write the lines.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type3 {

struct ModuleTransport {
    bool lineWritten = true;
    // Nothing when the code has no transport price: the line bills 0 and the user is told.
    std::optional<rt::Decimal> amount;
    int kindDigit = 0;  // 1 or 3: FAC1:TIPODIALISIS becomes the kind followed by it
};

struct TransportInputs {
    std::string module;          // MOD:MODULO of the patient (or extras) module
    long sessions = 0;           // the line's sessions
    long transportSessions = 0;  // the confirmed transport sessions (complement)
    rt::Decimal distance;        // PAC3:DISTANCIA
    rt::Decimal valorKm;         // MOD:VALORKM
};

// The original run's main transport line; `sessions` already holds PAC3:OTRONUMAUX3 for
// the modules A to J when the patient bills dated sessions, and `plainSessions` is
// PAC:SESIONES, which module M prices on.
ModuleTransport originalTransport(const TransportInputs& in, long plainSessions);

// The complement run's main transport line, by the coverage: 5703 has its own distance rule.
ModuleTransport complementTransport(const TransportInputs& in, int coverage);

struct ExtrasTransport {
    bool billed = false;                // the extras flag
    std::optional<rt::Decimal> amount;  // nothing: no transport price for this code
};

// The transport of the extra sessions (`sessions` = PAC3:SESIONESAGUDAS), for the
// extras module's code; `halfModule` is PAC3:MEDIOMODULO.
ExtrasTransport extrasTransport(const TransportInputs& in, int halfModule);

// Codes 1, 2, 3 and K bill no transport line of their own.
bool withoutTransportLine(const std::string& module);

}  // namespace factura::type3
