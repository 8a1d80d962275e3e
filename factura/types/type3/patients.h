#pragma once
// The patients a type-3 run visits and the steps of a patient the type-3 engines share
// beside patient_rules.h: the walk over the coverage's patients or the ticked complement
// rows, the active and discharged tests, the stops that end the run, the module rows and
// the original's sessions.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace factura {
class RunFrame;
}
namespace rt {
class FileDef;
class Record;
}  // namespace rt

namespace factura::type3 {

// The failure of a line's distance part, as every engine with one words it.
inline constexpr const char* kDistancia = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";

// The process-wide record buffer of a file.
rt::Record& buf(const rt::FileDef& def);

// A coverage (or other code) among a few.
bool oneOf(int value, std::initializer_list<int> values);

// Visits each Pacientes row of the run, with Pacientes' buffer holding it: an original
// the coverage's patients in key order, a complement the ticked patients of this run.
void forEachPatient(RunFrame& frame, bool complement, const std::function<void()>& visit);

struct Discharge;
// forEachPatient, billing the centre's active patients through `active` and its discharged
// ones whose discharge lets them be billed (lastDischarge) through `discharged`.
void forEachBillablePatient(RunFrame& frame, bool complement, const std::function<void()>& active,
                            const std::function<void(const Discharge&)>& discharged);
// The modules-and-transport walk: an active patient billed with `bill(false)`; then, looked
// at again after that, a discharged one whose discharge lets him be billed, with
// `bill(true)`, unless he left in the billed month and that month is not billed.
void forEachMytPatient(RunFrame& frame, bool complement, const std::function<void(bool discharged)>& bill);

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
// The start of a modules-and-transport line: coverage 5703's lines carry no invoice kind
// and "PC", and its DPCA patients may bill 4 sessions, others 1.
void startMytLine(RunFrame& frame, long sessions, const std::optional<std::string>& name = std::nullopt);

// The patient module of PacModul's row into Modulos' buffer; a missing one shows `message`
// + the error number, then ERRORTRANSACCION.
void readPatientModule(RunFrame& frame, const std::string& message);
// A module code of the patient into Modulos' buffer; false when it has no row.
bool readModuleRow(const std::string& module);

// MOD:MODULO of Modulos' buffer, and PacModul's numeric texts.
std::string moduleCode();
bool otroTexto3Set();
long otroTexto2();

// SESIONESORIGINAL: when the complement bills the original's sessions, FAC1:SESIONES takes
// those of the patient's first line of presentation 1 in the period, when there is one.
void SESIONESORIGINAL(RunFrame& frame);

}  // namespace factura::type3
