#pragma once
// The price and admission decisions of the APROSS runs (coverages 52, 54 and 7305), pure:
// values in, values out. Each run carries its own variant of several routines; the
// variants differ only as listed in `Differences`, so one function serves every run.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace factura::apross {

// The six APROSS billing procedures that price lines, each with its own copy of the routines.
enum class Procedure { FactMyt, FactModulos, FactTraslados, CompMyt, CompModulos, CompTraslados };

// How the acute session scale is worked out (see `acuteScale`).
enum class AcuteVariant { BySession, ByModule, Discharged, DischargedModulesOnly };

// What sets one run's copy of a routine apart from the others.
struct Differences {
    bool sessionsCappedAt13 = false;       // session and transport counts limited to 13
    bool extraTransportCount = false;      // an extra practice of the period sets the transport count
    bool surchargeEveryCoverage = false;   // the module line's voluntary surcharge for 7305 too
    bool dischargedSessionByModule = false;  // a discharged patient's SESIÓN answer: S x module price
    AcuteVariant dischargedScale = AcuteVariant::Discharged;
    bool transportOnlySetsDistance = true;   // 7305 transport-only copy writes the distance
    bool capitaTransportClearsDistance = true;
    bool combinedModuleFitCheck = false;   // DPCA and DPA share one module check (codes 1-5)
    bool moduleLineNameApart = false;      // the module line's missing-module message: name on its own line
    bool dischargedNameApart = false;      // the same for a discharged patient's messages
    std::string_view capitaQuestionEnd;  // the admission-month question of a discharged or transport-only line
    std::string_view moduleQuestionEnd;  // the same question on the 7305 module line
};
const Differences& differences(Procedure run);

// A two-character module code (or a count kept as text) read as a whole number: blank gives
// 0, anything but digits gives none.
std::optional<long> codeNumber(std::string_view text);

// The voluntary surcharge: type 2 adds 10.5 %, type 1 leaves the amount, any other module
// type leaves the line's amount as it was (none).
std::optional<rt::Decimal> withVoluntary(const rt::Decimal& amount, int moduleType);

// The acute session scale for S sessions. A = the coverage's value of each of the first five
// sessions, H = its session value, P = the module's price. None: the amount stays as it was
// (a module type other than 1 or 2 under the module variant).
struct AcutePrices {
    rt::Decimal first5;   // MUT:VALORSESIONAGUDO
    rt::Decimal session;  // MUT:VALORSESIONH
    rt::Decimal module;   // MOD:ImporteModulo
};
std::optional<rt::Decimal> acuteScale(AcuteVariant variant, long sessions, const AcutePrices& prices,
                                      int moduleType);

// ---- authorisation date against the billed month -------------------------------------
struct Authorisation {
    bool missing = false;    // no date given: message and the run error mark
    bool late = false;       // not billed this month: warning only
    bool admissionMonth = false;  // the first month: the question (No sets the error mark)
    bool earlier = false;    // an earlier month: no message
};
// Module and capita lines: late when the date lies in a later month than the period.
Authorisation moduleAuthorisation(long authorised, long period);
// The 7305 transport-only line: late as soon as the date lies after the period's first day,
// so a date after the 1st of the billed month is both late and the admission month.
Authorisation transportAuthorisation(long authorised, long period);

// The admission-month question, with the run's own ending.
std::string admissionQuestion(std::string_view name, std::string_view ending);

// ---- the line of a discharged 7305 patient -------------------------------------------
struct DischargedCapita {
    int dialysisType = 0;                  // PAC:TipoDialisis
    int dischargeDay = 0;                  // LOC:DIAEGRESO
    int dischargeVsPeriod = 0;             // month of discharge against the period: 0 same, 1 later
    long sessions = 0;                     // FAC1:SESIONES
    std::optional<rt::Decimal> modulePrice;  // none: no Modulos row
    rt::Decimal capita;                    // MUT:IMPORTECAPITA
    rt::Decimal sessionValue;              // MUT:VALORSESIONH
    bool perSession = false;               // PAC3:PorSesion is 1
    bool late = false;                     // authorisation in a later month
};
// The line's amount; none when nothing prices it (no Modulos row and no per-session mark).
std::optional<rt::Decimal> dischargedCapita(const DischargedCapita& in);

// ---- the module line of coverage 7305 ------------------------------------------------
struct CapitaLine {
    int dialysisType = 0;                    // FAC1:TipoDialisis
    int moduleType = 0;                      // PAC3:TipoModulo
    long sessions = 0;                       // FAC1:SESIONES
    std::optional<rt::Decimal> modulePrice;  // none: no Modulos row
    rt::Decimal capita;                      // MUT:IMPORTECAPITA
    rt::Decimal sessionValue;                // MUT:VALORSESIONH
    bool perSession = false;                 // PAC3:PorSesion is 1
    Authorisation authorisation;
};
struct CapitaLinePrice {
    rt::Decimal amount;
    std::optional<long> wholeAmount;  // FAC1:ImporteEntero, written when authorised earlier
};
CapitaLinePrice capitaLine(Procedure run, const CapitaLine& in);

// ---- module and session lines of coverages 52 and 54 ---------------------------------
struct LinePrice {
    std::optional<rt::Decimal> amount;  // none: the line keeps its amount
    std::string practice;               // FAC1:CLAVE; empty: unchanged
    bool acute = false;                 // FAC1:OTRONUMAUX1 := 3
};
struct ModuleLine {
    int patientType = 0;      // PAC:TipoPaciente
    std::string module;       // PAC3:Modulo
    int moduleType = 0;       // PAC3:TipoModulo
    long sessions = 0;        // FAC1:SESIONES
    rt::Decimal capita;       // MUT:IMPORTECAPITA
    AcutePrices prices;
    long modulePractice = 0;  // MOD:PracticaModulo
};
// Billed by session (IMPORTEPORSESION).
LinePrice bySession(Procedure run, const ModuleLine& in);
// Billed by module (IMPORTEPORMODULO), coverages 52 and 54.
LinePrice byModule(Procedure run, const ModuleLine& in);

// The billing form of a discharged patient of 52 or 54: chosen without asking, or asked.
enum class Form { Module = 1, Session = 2 };
enum class FormChoice { Module, Session, Ask };
FormChoice dischargedFormChoice(int dialysisType, int patientType);
struct DischargedLine {
    ModuleLine line;
    int dialysisType = 0;
    long sessionsOnLeaving = 0;  // LOC:SESIONESBAJA
    std::optional<Form> form;      // the form chosen or answered; none: closed unanswered
};
struct DischargedPrice {
    LinePrice price;
    std::optional<Form> form;  // FAC1:FormaFacturacion; none: unchanged
};
// IMPORTEEGRESADO's amount, practice and form.
DischargedPrice dischargedLine(Procedure run, const DischargedLine& in);

// ---- the per-session amounts of the extra practice line -----------------------------
struct SessionDetail {
    rt::Decimal amount;
    std::string text;  // the amounts joined by "/", at most 100 characters
};
// None when the count lies outside 1 to 15: there is nothing to bill, so no line at all
// rather than a line of 0.
std::optional<SessionDetail> sessionDetail(const std::array<rt::Decimal, 15>& amounts, long sessions);

// ---- transport lines ----------------------------------------------------------------
// The number of transports of the month for coverages 52 and 54.
struct TransportCount {
    long lineSessions = 0;           // FAC1:SESIONES
    std::string_view countText;      // PAC3:SesionesTraslado
    bool extraPractice = false;      // PAC3:PracticaExtra is 1
    long extraPeriod = 0;            // PAC3:PeriodoExtra
    rt::Decimal extraCount;          // PAC3:SesionesTrasladoExtra
    long period = 0;
};
rt::Decimal transportCount(Procedure run, const TransportCount& in);

// The line's dialysis type joined with the transport module's code: the patient's dialysis
// type followed by the code "1", "3" or "4" to "13" (trailing blanks ignored), read as one
// number (1 and "4" give 14, 2 and "10" give 210); with `oneAsNumber` a code that reads as
// the number 1 ("01") counts as "1". None for any other code, and none where the number
// does not fit FAC1:TIPODIALISIS, a byte (5 and "10" would give 510): that line keeps its
// plain type.
std::optional<int> dialysisWithCode(std::string_view code, int dialysisType, bool oneAsNumber = false);

struct Transport {
    rt::Decimal amount;               // 0: no transport line
    std::optional<int> dialysisType;  // the line's dialysis type rewritten
};
// Coverages 52 and 54 by the module code of the price row, for a patient of `dialysisType`.
// `count` the transports; `sameAsOriginal`, when the original's sessions are billed again,
// the original line's transports plus the added sessions, which the per-transport codes A
// to J bill instead.
Transport transportByCode(std::string_view code, const rt::Decimal& count, const rt::Decimal& price,
                          const rt::Decimal& distance, int dialysisType,
                          const std::optional<rt::Decimal>& sameAsOriginal = std::nullopt);

// Distance there and back for every session of the line, in decimal arithmetic.
rt::Decimal distanceAmount(const rt::Decimal& distance, long sessions, const rt::Decimal& price);

// Coverage 7305. `missingModule`: codes C and D, the patient's module does not exist and the
// user is asked whether to go on; the amount is then 0.
struct CapitaTransport {
    rt::Decimal amount;
    bool missingModule = false;
};
// Modules-and-transport runs; `originalSessions` is LOC:SESIONESORIGINAL.
CapitaTransport capitaTransport(std::string_view code, const rt::Decimal& distance, long sessions,
                                long originalSessions, const rt::Decimal& price);
// Transport-only runs; `late` the authorisation after the period's first day.
CapitaTransport transportOnly(std::string_view code, const rt::Decimal& distance, long sessions,
                              const rt::Decimal& price, bool late);

// The 7305 module must fit DPCA or DPA; other modalities are not checked.
bool moduleFitsDialysis(Procedure run, int dialysisType, std::string_view code);

// ---- re-billing the original's lines (52 and 54) -------------------------------------
// The module type `lastType` is that of the last original line read; the amounts take the
// coverage's session value where the first billing took the module's price.
struct RebillLine {
    int patientType = 0;       // PAC:TipoPaciente (as copied into the line)
    std::string module;        // PAC3:Modulo
    int moduleType = 0;        // PAC3:TipoModulo
    int lastType = 0;          // the original's module type
    long sessions = 0;         // the original line's sessions
    rt::Decimal capita;        // MUT:IMPORTECAPITA
    AcutePrices prices;        // the acute and session values and the module's price
    long modulePractice = 0;   // MOD:PracticaModulo
};
LinePrice rebillByModule(const RebillLine& in);
LinePrice rebillBySession(const RebillLine& in);
// The discharged patient's module line; `answered` the form asked, when it was.
DischargedPrice rebillDischarged(const RebillLine& in, int dialysisType, std::optional<Form> answered);
// The distance amount of a re-billed transport line by the module code of the price row;
// its dialysis type is dialysisWithCode(code, type, true).
rt::Decimal rebillDistance(std::string_view code, long transportSessions, const rt::Decimal& transportPrice);

// ---- message texts whose wording differs from run to run ----------------------------
enum class Pricing { BySession, ByModule, Discharged };
// The patient has no billing module record (coverages 52 and 54).
std::string moduleRecordMissing(Procedure run, Pricing pricing, std::string_view name);
// A discharged patient's billing form was not chosen.
std::string formNotChosen(Procedure run, std::string_view name);
// The question of a discharged patient's billing form.
std::string dischargedFormQuestion(std::string_view name, long sessions);
// The 7305 module does not fit DPCA or DPA.
std::string moduleMisfit(Procedure run, int dialysisType, std::string_view name);

}  // namespace factura::apross
