/*
 * Settles one patient's module amount and transport for the modules-and-transport engines, and
 * writes the transport lines. CONTROLSESIONESTRASLADOS resets the PatientTransport, picks the
 * transport sessions and reads the patient's module row into Modulos. It then prices that row by
 * its code, puts the module amount on the line and copies coverage-specific values onto it.
 * TRASLADOSENTRANSITO reads the same PatientTransport and Modulos row afterwards, so it must
 * follow CONTROLSESIONESTRASLADOS for the same patient. price can also clear PacModul's SINEXTRAS
 * in the buffer, which the later steps then see.
 */
#include "factura/types/type3/session_transport.h"
#include "factura/run/patient_scan.h"

#include "factura/run/driver_steps.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "factura/run/module_lines.h"
#include "factura/run/module_price.h"
#include "factura/types/type3/transport_lines.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::type3 {

namespace {
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::ModulosFile& MOD = rec::Modulos();

// True only for a one-character code listed in `codes`; an empty or longer code never matches.
bool in(std::string_view code, std::string_view codes) {
    return code.size() == 1 && codes.find(code[0]) != std::string_view::npos;
}
rt::Decimal dec(long long v) { return rt::Decimal(v); }

// A Yes/No question with "SI" and "NO" on the buttons; true for "SI".
bool asksYes(const std::string& text, const char* title) {
    return ask(text, title, ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

// The patient's own sessions, or the count the module gives when the user agrees to it
// (none otherwise: an active patient's count starts from 0, a discharged one's from its
// own sessions).
void transportSessions(PatientTransport& t, TransportBody body) {
    // The Active body starts from 0, the Discharged body from the patient's own sessions.
    t.sessions = body == TransportBody::Active ? 0 : int(rt::fileOf(PAC).rec().getLong(PAC.SESIONES));
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Decimal asked = numberIn(module.getString(PAC3.OTROTEXTO2));
    // When OTROTEXTO2 gives no positive count, both bodies take the patient's sessions. An active
    // patient keeps 0 only when a positive count is declined.
    if (asked.sign() <= 0) {
        t.sessions = int(rt::fileOf(PAC).rec().getLong(PAC.SESIONES));
        return;
    }
    if (confirmsTransportSessions(long(asked.toLong()), lineName())) t.sessions = int(asked.toLong());
}

void setKind(RunFrame& frame, int kind) { frame.lines().rec().set(FAC1.TIPODIALISIS, kind); }

// The price table of the patient module.
void price(RunFrame& frame, PatientTransport& t, const std::string& code) {
    rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& row = rt::fileOf(MOD).rec();
    const rt::Record& line = frame.lines().rec();
    // S is the patient's sessions, T the transport sessions chosen above, and X the dated sessions
    // kept in OTRONUMAUX3.
    const rt::Decimal S = dec(rt::fileOf(PAC).rec().getLong(PAC.SESIONES));
    const rt::Decimal T = dec(t.sessions);
    const rt::Decimal P = row.getDecimal(MOD.IMPORTE);
    const rt::Decimal V = row.getDecimal(MOD.VALORKM);
    const rt::Decimal D = module.getDecimal(PAC3.DISTANCIA);
    const rt::Decimal X = dec(module.getLong(PAC3.OTRONUMAUX3));
    const bool of5703 = row.getLong(MOD.COBERTURA) == 5703;
    // Four per kilometre beyond 10; for example D = 25 gives (25 − 10) × 4 = 60, and any D up to
    // 10 gives 0.
    const rt::Decimal byTen = D > dec(10) ? (D - dec(10)) * dec(4) : rt::Decimal();

    // For codes A to J the module is priced per session. Without dates the transport is S × V;
    // with dates it is (S + X) × V; with dates and SINEXTRAS it is X × V alone.
    if (in(code, "ABCDEFGHIJ")) {
        t.moduleAmount = S * P;
        if (module.getLong(PAC3.CONFECHASDESDEHASTA) == 0) {
            t.transport = S * V;
        } else if (module.getLong(PAC3.SINEXTRAS) == 0) {
            t.transport = (S + X) * V;
        } else {
            t.transport = X * V;
            // Clearing SINEXTRAS in the buffer means TRASLADOSENTRANSITO later sees 0 for it.
            // `dated` stops that routine from adding the patient's sessions again.
            module.set(PAC3.SINEXTRAS, 0);
            t.dated = true;
        }
        // The rules below apply only to a module row of coverage 5703 and override the amounts
        // above. For example, code B gets a flat P and a transport of byTen × T × V.
        if (!of5703) return;
        if (in(code, "BCDEFH")) t.moduleAmount = P;
        if (in(code, "ABC")) t.transport = byTen * T * V;
        if (in(code, "G")) t.transport = byTen * S * V;
        if (in(code, "DEFHJ")) t.transport = rt::Decimal();
        if (code == "D") setKind(frame, 15);
        if (code == "E") setKind(frame, 12);
        if (code == "F") setKind(frame, 13);
        if (code == "H") setKind(frame, 14);
        return;
    }
    // Codes 1, 2 and 3 get a flat module amount and no transport; kindForModule sets the line kind
    // from the code.
    if (in(code, "123")) {
        t.moduleAmount = P;
        t.transport = rt::Decimal();
        kindForModule(frame, code);
        return;
    }
    if (code == "K") {
        t.moduleAmount = S * P;
        t.transport = rt::Decimal();
        if (!of5703) return;
        // Under 5703 only a TIPOPACIENTE-3 line keeps S × P, labelled "PA"; any other line's
        // module amount becomes 0.
        if (line.getLong(FAC1.TIPOPACIENTE) == 3)
            frame.lines().rec().set(FAC1.OTROTEXTO1, "PA");
        else
            t.moduleAmount = rt::Decimal();
        return;
    }
    if (code == "M") {
        t.moduleAmount = S * P;
        // Example: D = 20, S = 12, V = 5 give (40 − 30) × 12 × 5 = 600. A distance of 15 or less
        // gives 0, and 5703 replaces the amount with byTen × T × V.
        t.transport = D > dec(15) ? (D * dec(2) - dec(30)) * S * V : rt::Decimal();
        if (of5703) t.transport = byTen * T * V;
        return;
    }
    if (in(code, "PQSU")) {
        t.moduleAmount = S * P;
        t.transport = rt::Decimal();
        return;
    }
    if (in(code, "TV")) {
        t.moduleAmount = P;
        t.transport = rt::Decimal();
        return;
    }
    // R gets a flat P; other codes keep the 0 that CONTROLSESIONESTRASLADOS set. Both are marked
    // unpriced, so transportToBill bills their transport as 0.
    if (code == "R") t.moduleAmount = P;
    // R and codes outside the table have no transport price of their own.
    t.transport = rt::Decimal();
    t.unpriced = true;
    t.unpricedCode = code;
}

void endStep(RunFrame& frame) {
    const int coverage = frame.vars().coverage;
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& row = rt::fileOf(MOD).rec();
    rt::Record& line = frame.lines().rec();
    const long long patientCoverage = rt::fileOf(PAC).rec().getLong(PAC.CODIGOMUTUAL);
    line.setFrom(FAC1.FECHAPRIMERADIALISIS, module, PAC3.FECHAPRIMERADIALISIS);
    // A non-5703 row labels the line with its clipped module code; a 5703 row keeps whatever label
    // price set, such as "PA".
    if (row.getLong(MOD.COBERTURA) != 5703) line.set(FAC1.OTROTEXTO1, std::string(rt::clip(row.getString(MOD.MODULO))));
    // The distance is truncated to whole units, and the test mixes the patient's coverage
    // (7301–7303) with the run's (7313, 5703).
    if (patientCoverage == 7301 || patientCoverage == 7302 || patientCoverage == 7303 || coverage == 7313 ||
        coverage == 5703)
        line.set(FAC1.OTRONUMAUX2, module.getDecimal(PAC3.DISTANCIA).truncated(0).toLong());
    // Patient coverages 58 and 588 copy the module's texts and numbers onto the line, overwriting
    // the OTROTEXTO1 and OTRONUMAUX2 set above.
    if (patientCoverage == 58 || patientCoverage == 588) {
        line.set(FAC1.OTRONUMAUX1, numberIn(module.getString(PAC3.OTROTEXTO2)).truncated(0).toLong());
        line.setFrom(FAC1.OTROTEXTO1, module, PAC3.OTROTEXTO1);
        line.setFrom(FAC1.OTRONUMAUX2, module, PAC3.OTRONUMAUX2);
        line.setFrom(FAC1.OTRONUMAUX3, module, PAC3.OTRONUMAUX3);
        line.set(FAC1.OTROTEXTO2, std::to_string(module.getLong(PAC3.SESIONESAGUDAS)));
        line.setFrom(FAC1.OTROTEXTO3, module, PAC3.MODULOTRASLADO);
        line.setFrom(FAC1.TRATAMIENTOMENSUAL, module, PAC3.TRATAMIENTOMENSUAL);
    }
}

// True when the field's text yields a nonzero number.
bool texted(rt::Fld f) { return !numberIn(rt::fileOf(PAC3).rec().getString(f)).isZero(); }

// A zero amount gives an empty key; any other gives the module row's second billing code.
std::string transportCode(const rt::Decimal& amount) {
    return amount.isZero() ? std::string() : std::to_string(rt::fileOf(MOD).rec().getLong(MOD.CODIGOFACTURACION2));
}

constexpr const char* kDistance = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";
}  // namespace

void CONTROLSESIONESTRASLADOS(RunFrame& frame, PatientTransport& t, TransportBody body) {
    transportSessions(t, body);
    t.dated = false;
    t.unpriced = false;
    t.unpricedCode.clear();
    // Every patient's amounts start from nothing, so that no code leaves an earlier one's.
    t.moduleAmount = rt::Decimal();
    t.transport = rt::Decimal();
    if (const int rc = readModule(MOD, rt::fileOf(PAC3).rec().getString(PAC3.MODULO)); rc != 0)
        failedStep("Error al localizar importe de Capita.(1)..", rc);
    // The code priced is the clipped MODULO of the row that was found.
    price(frame, t, std::string(rt::clip(rt::fileOf(MOD).rec().getString(MOD.MODULO))));
    // Only the module amount goes on the line here; the transport stays in `t` for
    // TRASLADOSENTRANSITO.
    frame.lines().rec().set(FAC1.IMPORTE, t.moduleAmount.toDouble());
    endStep(frame);
    const long long coverage = frame.lines().rec().getLong(FAC1.CODIGOMUTUAL);
    // This coverage is read from the line, not from the run.
    if (coverage == 43 || coverage == 60 || coverage == 5003) checkFirstDialysis(frame);
}

rt::Decimal transportToBill(const PatientTransport& t) {
    if (!t.unpriced) return t.transport;
    rt::message("El módulo " + t.unpricedCode + " del Paciente: " + lineName() +
                " no tiene importe de traslado|El traslado se factura en 0");
    return rt::Decimal();
}

void TRASLADOSENTRANSITO(RunFrame& frame, PatientTransport& t, TransportBody body) {
    const int coverage = frame.vars().coverage;
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& patient = rt::fileOf(PAC).rec();
    rt::Record& line = frame.lines().rec();
    const std::string code(rt::clip(rt::fileOf(MOD).rec().getString(MOD.MODULO)));
    const bool lineOf5003 = line.getLong(FAC1.CODIGOMUTUAL) == 5003;
    // The Discharged body also builds the distance line for coverages 52, 54, 58 and 588.
    const bool distanceCoverage = body == TransportBody::Active
                                      ? coverage == 43 || coverage == 60 || lineOf5003
                                      : coverage == 52 || coverage == 54 || coverage == 43 || coverage == 60 ||
                                            coverage == 58 || coverage == 588 || lineOf5003;

    // CLAVE is cleared before and after the distance part, so the transport key stays off the
    // lines built later.
    line.set(FAC1.CLAVE, "");
    if (distanceCoverage && !in(code, "123K")) {
        // With dates, the sessions are the dated ones, plus the patient's own unless price already
        // billed the dated sessions alone.
        if (module.getLong(PAC3.CONFECHASDESDEHASTA) != 0)
            line.set(FAC1.SESIONES, module.getLong(PAC3.OTRONUMAUX3) + (t.dated ? 0 : patient.getLong(PAC.SESIONES)));
        // A nonzero OTROTEXTO3 or a SINEXTRAS of 1 keys the line from t.transport without the
        // unpriced warning and writes nothing.
        const bool written = !texted(PAC3.OTROTEXTO3) && module.getLong(PAC3.SINEXTRAS) != 1;
        const rt::Decimal amount = written ? transportToBill(t) : t.transport;
        line.set(FAC1.CLAVE, transportCode(amount));
        line.setFrom(FAC1.FACTURA, module, PAC3.TIPOMODULO);
        if (written) frame.writeLine(amount, kDistance);
    }
    line.set(FAC1.CLAVE, "");
    // The in-transit part below runs only for the run's coverage 5703.
    if (coverage != 5703) return;

    t.inTransitRefused = false;
    // Only an in-transit patient (TIPOPACIENTE 2) is asked; a refusal is kept in `t` and skips
    // this line.
    if (patient.getLong(PAC.TIPOPACIENTE) == 2)
        t.inTransitRefused =
            !asksYes("Desea facturar traslados sobre el paciente EN TRANSITO: " + lineName(), "ATENCIÓN !!");
    if (t.inTransitRefused) return;
    const bool acute = line.getLong(FAC1.TIPOPACIENTE) == 3;
    // A positive distance is required. An acute line bills only in the Discharged body, and then
    // with a base of 0: for example, 8 sessions at a VALORTRASLADOSESION of 150 give 1200.
    const bool written = module.getDecimal(PAC3.DISTANCIA).sign() > 0 && (!acute || body == TransportBody::Discharged);
    rt::Decimal amount = written && !acute ? transportToBill(t) : rt::Decimal();
    line.set(FAC1.SESIONES, t.sessions);
    // The key follows t.transport even when the amount billed is 0.
    line.set(FAC1.CLAVE, transportCode(t.transport));
    line.set(FAC1.FACTURA, 3);
    if (written) {
        const double perSession = rt::fileOf(rec::Mutuales()).rec().getReal(rec::Mutuales().VALORTRASLADOSESION);
        amount += dec(t.sessions) * rt::Decimal::fromDouble(perSession, 2);
        frame.writeLine(amount, kDistance);
    }
    // Restores the patient's own sessions to the line after the transport line.
    line.setFrom(FAC1.SESIONES, patient, PAC.SESIONES);
}

}  // namespace factura::type3
