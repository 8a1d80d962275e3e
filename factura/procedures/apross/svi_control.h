#pragma once
// The SVI control of the APROSS coverages 52 and 54: every session and transport a line
// bills must carry its validation code of the month; what is missing is recorded in
// CTSVI, never keeping the line from being billed.
#include <array>
#include <optional>
#include <string>

namespace factura {
class RunFrame;
}

namespace factura::apross {

inline constexpr const char* kNoValidations =
    "NO SE HA HALLADO REGISTRO ALGUNO DE VALIDACIONES APROSS PARA EL PERIODO/PRESENTACIÓN QUE ESTÁ PRESENTANDO";
inline constexpr const char* kSessionsOmitted = "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LA/S DIALISIS";
inline constexpr const char* kModuleOmitted = "HA OMITIDO LA CARGA DEL SVI (VALIDACION MÓDULO DIALISIS)";
inline constexpr const char* kTransportsOmitted = "SE HA OMITIDO UNA O VARIAS VALIDACIONES SOBRE LOS TRASLADOS";

using SviCodes = std::array<std::string, 20>;

// The dialysis note a line earns against its month's codes; none when nothing is missing.
// `practice` the line's practice code read as a number (270103: billed by module).
std::optional<std::string> dialysisFinding(const SviCodes& codes, long sessions, long practice);
// The transport note of a transport line.
std::optional<std::string> transportFinding(const SviCodes& codes, long sessions);

// Empties the centre's findings at the start of a run; a failed delete fails the run.
void purgeFindings(RunFrame& frame);
// The centre's findings of its last run, which the billing window counts to choose between
// the findings and the notice that there are none.
long countFindings(int centre);
// CONTROLSVIDIALISIS and CONTROLSVITRASLADOS on the line in FacCue's buffer, just before it
// is added; only coverages 52 and 54 are controlled.
void CONTROLSVIDIALISIS(RunFrame& frame);
void CONTROLSVITRASLADOS(RunFrame& frame);

}  // namespace factura::apross
