#include "factura/run/count_checks.h"

namespace factura {

std::optional<std::string> sessionsCountRefusal(long long sessions, std::string_view patient) {
    if (sessions >= 0 && sessions <= kMostSessions) return std::nullopt;
    return "La cantidad de sesiones del Paciente: " + std::string(patient) + " es " + std::to_string(sessions) +
           "|Debe estar entre 0 y " + std::to_string(kMostSessions) +
           "; corríjala en los datos del paciente y refacture|El proceso abortará...";
}

}  // namespace factura
