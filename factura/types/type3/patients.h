#pragma once
// The patients a type-3 run visits and the steps of a patient the type-3 engines share
// beside patient_rules.h: the walk over the coverage's patients or the ticked complement
// rows, the active and discharged tests, the stops that end the run, the module rows and
// the original's sessions.
#include <functional>
#include <optional>
#include <string>

namespace factura {
class RunFrame;
}

namespace factura::type3 {

// Visits each Pacientes row of the run, with Pacientes' buffer holding it: an original
// the coverage's patients in key order, a complement the ticked patients of this run.
void forEachPatient(RunFrame& frame, bool complement, const std::function<void()>& visit);

// An active patient of the centre: billed, state 1 and its required datum given.
bool isActive(long centre);
// A discharged patient of the centre (state 2, required datum given), whatever its mark.
bool isDischarged(long centre);

// A refusal shown, then the run rolled back: through ERRORTRANSACCION's beep when the
// runtime's error is set and `withBeep`, else silently.
void stopOn(RunFrame& frame, const std::optional<std::string>& refusal, bool withBeep = false);

// The DPCA limit with the texts of the engines whose wording patient_rules.h does not
// give: the sessions follow `countText`, `limitText` follows them.
// `name` is the line's name as the engine shows it (trimmed unless given).
void checkDpca(RunFrame& frame, long sessions, int limit, const std::string& countText, const std::string& limitText,
               const std::optional<std::string>& name = std::nullopt);

// The patient module of PacModul's row into Modulos' buffer; a missing one shows `message`
// + the error number, then ERRORTRANSACCION.
void readPatientModule(RunFrame& frame, const std::string& message);
// A module code of the patient into Modulos' buffer; false when it has no row.
bool readModuleRow(const std::string& module);

// FAC1:TIPODIALISIS for modules 1 and 3 (the kind followed by the digit); a kind whose
// two digits do not fit the line's byte stops the run.
void setKindDigit(RunFrame& frame, int digit);

// MOD:MODULO of Modulos' buffer, and PacModul's numeric texts.
std::string moduleCode();
bool otroTexto3Set();
long otroTexto2();

// SESIONESORIGINAL: when the complement bills the original's sessions, FAC1:SESIONES takes
// those of the patient's first line of presentation 1 in the period, when there is one.
void SESIONESORIGINAL(RunFrame& frame);

}  // namespace factura::type3
