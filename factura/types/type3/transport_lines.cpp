/*
 * Asks the two yes/no questions of the type-3 transport lines and turns an optional transport
 * price into the amount a line bills. Both questions go through ask with Yes and No buttons and
 * Yes as the default, and return true only when Yes comes back. transportAmount packs the price
 * into a PatientTransport and leaves the amount to transportToBill, marking a missing price as
 * unpriced together with its module code.
 */
#include "factura/types/type3/transport_lines.h"

#include "factura/run/driver_steps.h"
#include "factura/types/type3/session_transport.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/picture.h"

namespace factura::type3 {

bool asksExtrasTransport(const std::string& name) {
    return ask("Desea Facturar el TRASLADO DE |LAS SESIONES EXTRAS ||del Paciente:" + name, "ATENCION !!", ",Si,,,,,,",
               rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

bool confirmsTransportSessions(long sessions, const std::string& name) {
    const std::string text =
        "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO "
        "|DE LAS SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: " +
        rt::format(static_cast<long long>(sessions), "@n2") + " sesiones sobre los traslados |del paciente: " + name +
        "||ESTÁ UD. DE ACUERDO ?";
    return ask(text, "ATENCIÓN !!!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

rt::Decimal transportAmount(const std::optional<rt::Decimal>& amount, const std::string& module) {
    PatientTransport t;
    // A missing price still puts a default Decimal into transport, so no value from another
    // patient reaches transportToBill; unpriced and unpricedCode carry the missing case instead.
    t.transport = amount.value_or(rt::Decimal());
    t.unpriced = !amount;
    t.unpricedCode = module;
    return transportToBill(t);
}

}  // namespace factura::type3
