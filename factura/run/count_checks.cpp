#include "factura/run/count_checks.h"

#include "factura/run/run_routines.h"
#include "runtime/messages/message_service.h"

namespace factura {

std::optional<std::string> sessionsCountRefusal(long long sessions, std::string_view patient) {
    if (sessions >= 0 && sessions <= kMostSessions) return std::nullopt;
    return "La cantidad de sesiones del Paciente: " + std::string(patient) + " es " + std::to_string(sessions) +
           "|Debe estar entre 0 y " + std::to_string(kMostSessions) +
           "; corríjala en los datos del paciente y refacture|El proceso abortará...";
}

void checkSessionsCount(long long sessions, std::string_view patient) {
    const auto refusal = sessionsCountRefusal(sessions, patient);
    if (!refusal) return;
    rt::message(*refusal);
    ABORTATRANSACCION();
}

}  // namespace factura
