#pragma once
// What an engine checks and reads of one patient before its lines: the DPCA session limit,
// the patient's billing module, the acute patient's authorisation, the original's sessions
// a complement repeats, and the refusals that end the run. Each check gives the text that
// stops the run, or nothing.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}
namespace rt {
class FileDef;
class Record;
struct Fld;
}  // namespace rt

namespace factura {

// The process-wide record buffer of a file.
rt::Record& buf(const rt::FileDef& def);

// A coverage (or other code) among a few.
bool oneOf(int value, std::initializer_list<int> values);

// A DPCA patient (kind 1) declaring more sessions than `limit`.
std::optional<std::string> dpcaRefusal(int limit);

// The DPCA limit in the wording of the engines that dpcaRefusal does not give: the sessions
// follow `countText`, `limitText` follows them; `name` is the line's name as shown.
void checkDpca(RunFrame& frame, long sessions, int limit, const std::string& countText, const std::string& limitText,
               const std::optional<std::string>& name = std::nullopt);

// Reads the patient's PacModul row (the patient's coverage, affiliate, letter, centre).
std::optional<std::string> readBillingModule();

// Coverages 43 and 5003: an acute patient is billed from the date in PAC3:CODIGOFACTURACION
// until the first of the third month after it.
std::optional<std::string> acuteRefusal(int coverage);

// The patient's sessions in the original presentation of the period, when the complement
// repeats them (MISMASESIONESORIGINAL): the first or the last of the patient's original
// lines in key order sets FAC1:SESIONES (and FAC1:OTROTEXTO2 with `withText`); without one
// the patient's own stay.
enum class OriginalLine { First, Last };
// Each of the patient's lines (AliasFacCue's buffer) of the original presentation of the
// period, in key order, while `visit` answers true.
void forEachOriginalLine(int coverage, long centre, long period, const std::function<bool(const rt::Record&)>& visit);
void sessionsOfOriginal(int coverage, long centre, long period, OriginalLine pick, bool withText = false);
// SESIONESORIGINAL: sessionsOfOriginal's first line, when the run repeats the original's.
void SESIONESORIGINAL(RunFrame& frame);

// The patient module of PacModul's row into Modulos' buffer; a missing one shows `message`
// + the error number: a failed step of the run.
void readPatientModule(RunFrame& frame, const std::string& message);
// A module code of the patient into Modulos' buffer; false when it has no row.
bool readModuleRow(const std::string& module);

// MOD:MODULO of Modulos' buffer, and PacModul's numeric texts.
std::string moduleCode();
bool otroTexto3Set();
long otroTexto2();

// A PacModul text read as a number, as the engines read them.
rt::Decimal numberIn(const std::string& text);

// The transport sessions question of a patient whose module offers another count than the
// prescribed one: true when the user takes `offered`.
bool transportSessionsAccepted(const rt::Decimal& offered);

// The name of the line for a message, without its trailing blanks.
std::string lineName();

// Shows the refusal and ends the run (rollback, no beep).
[[noreturn]] void refuse(RunFrame& frame, const std::string& text);
// A refusal shown, then the run ended: through ERRORTRANSACCION's beep when the runtime's
// error is set and `withBeep`, else silently. Nothing when there is no refusal.
void stopOn(RunFrame& frame, const std::optional<std::string>& refusal, bool withBeep = false);

// The header's capita (FAC:VALORCAPITA): the coverage read again; a missing one ends the run.
void capitaIntoHeader(RunFrame& frame);

// The coverage's voucher (coverageVoucher) for `counter` into the header's `field`; a
// counter that does not fit fails the run with its message and gives false.
bool voucherIntoHeader(RunFrame& frame, const rt::Fld& field, int coverage, long counter);

}  // namespace factura
