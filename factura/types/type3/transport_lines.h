#pragma once
// Pieces the type-3 transport lines share: the question before the transport of the extra
// sessions, and the warning for a module code without a transport price.
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura::type3 {

// "Desea Facturar el TRASLADO DE LAS SESIONES EXTRAS": true on Si.
bool asksExtrasTransport(const std::string& name);

// The amount a transport line bills: a code without a transport price bills 0 and says so,
// never an amount left by an earlier patient.
rt::Decimal transportAmount(const std::optional<rt::Decimal>& amount, const std::string& module);

// Asks "SE HAN MODIFICADO LA CANTIDAD DE SESIONES ..." for a count above 0: true on SI.
bool confirmsTransportSessions(long sessions, const std::string& name);

}  // namespace factura::type3
