#include "factura/types/type3/transport_lines.h"

#include "factura/types/type3/session_transport.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/picture.h"

namespace factura::type3 {

namespace {

int ask(const std::string& captions, const std::string& text, const std::string& title, int buttons, int byDefault) {
    rt::beep();
    rt::setButtonCaptions(captions);
    const int answer = rt::message(text, title, rt::Icon::Exclamation, buttons, byDefault);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    return answer;
}

}  // namespace

bool asksExtrasTransport(const std::string& name) {
    return ask(",Si,,,,,,", "Desea Facturar el TRASLADO DE |LAS SESIONES EXTRAS ||del Paciente:" + name,
               "ATENCION !!", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

bool confirmsTransportSessions(long sessions, const std::string& name) {
    const std::string text = "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO "
                             "|DE LAS SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: " +
                             rt::format(static_cast<long long>(sessions), "@n2") +
                             " sesiones sobre los traslados |del paciente: " + name + "||ESTÁ UD. DE ACUERDO ?";
    return ask(",SI,NO,,,,,", text, "ATENCIÓN !!!", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

rt::Decimal transportAmount(const std::optional<rt::Decimal>& amount, const std::string& module) {
    PatientTransport t;
    t.transport = amount.value_or(rt::Decimal());
    t.unpriced = !amount;
    t.unpricedCode = module;
    return transportToBill(t);
}

}  // namespace factura::type3
