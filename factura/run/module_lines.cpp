/*
 * Writes a patient's module lines through the run frame into FacCue's buffer, which the caller has
 * already filled. priceModule reads the Modulos row named by PacModul's MODULO, derives the amount
 * and sets the dialysis kind, date and keys, and moduleLine then writes that line unless the
 * module is marked off. extrasLine, additionalLine and covidLine each read their own Modulos row
 * and write their own line. Fields one line sets stay in the buffer for later lines unless
 * overwritten. startMytLine sets up a line and checks the DPCA session limit.
 */
#include "factura/run/module_lines.h"

#include "factura/run/first_dialysis.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura {

namespace {
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();

const rt::Record& module() { return rt::fileOf(PAC3).rec(); }
const rt::Record& price() { return rt::fileOf(MOD).rec(); }
// A text whose number reads as zero counts as unset.
bool texted(const rt::Record& r, rt::Fld f) { return !numberIn(r.getString(f)).isZero(); }
std::string code(std::string_view c) { return std::string(rt::clip(c)); }

void dateFromModule(RunFrame& frame) {
    frame.lines().rec().setFrom(FAC1.FECHAPRIMERADIALISIS, module(), PAC3.FECHAPRIMERADIALISIS);
}
}  // namespace

void kindForModule(RunFrame& frame, const std::string& moduleCode) {
    const int kind = int(rt::fileOf(rec::Pacientes()).rec().getLong(rec::Pacientes().TIPODIALISIS));
    const auto withDigit = kindWithDigit(kind, kindDigit(moduleCode));
    // kindWithDigit gives nothing when the patient's kind does not admit the module's digit, and
    // the run is refused.
    if (!withDigit)
        refuse(frame, "El tipo de Diálisis " + std::to_string(kind) + " del Paciente: " + lineName() +
                          " no admite el módulo " + moduleCode + "|El proceso abortará...");
    frame.lines().rec().set(FAC1.TIPODIALISIS, *withDigit);
}

rt::Decimal priceModule(RunFrame& frame, const ModuleLineRules& rules) {
    rt::Record& line = frame.lines().rec();
    // A missing module row ends the run through failedStep with the rules' message.
    if (const int rc = readModule(MOD, module().getString(PAC3.MODULO)); rc != 0) failedStep(rules.missingRow, rc);
    const std::string moduleCode = code(price().getString(MOD.MODULO));
    const rt::Decimal amount = moduleAmount(rules.table, moduleCode, int(price().getLong(MOD.COBERTURA)),
                                            int(line.getLong(FAC1.SESIONES)), price().getDecimal(MOD.IMPORTE));
    // The kind may refuse the run, so it is checked before the line's keys are set.
    kindForModule(frame, moduleCode);
    dateFromModule(frame);
    if (rules.moduleTexts) line.set(FAC1.OTROTEXTO1, moduleCode);
    line.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
    line.set(FAC1.CLAVE, std::to_string(price().getLong(MOD.CODIGOFACTURACION)));
    return amount;
}

void moduleLine(RunFrame& frame, const rt::Decimal& amount, const std::string& failure) {
    // A module with a non-zero OTROTEXTO3 number or a NOFACTURAMODULO mark writes no line, though
    // priceModule has already filled the line's fields.
    if (texted(module(), PAC3.OTROTEXTO3) || module().getLong(PAC3.NOFACTURAMODULO) != 0) return;
    frame.writeLine(amount, failure);
}

void extrasLine(RunFrame& frame, const ModuleLineRules& rules) {
    rt::Record& line = frame.lines().rec();
    // A missing extras row writes nothing and raises no error.
    if (readModule(MOD, module().getString(PAC3.MODULOTRASLADO)) != 0) return;
    const std::string extras = code(price().getString(MOD.MODULO));
    if (rules.moduleTexts) line.set(FAC1.OTROTEXTO1, extras);
    const long long sessions = module().getLong(PAC3.SESIONESAGUDAS);
    const bool halfModule = extras == "1" && module().getLong(PAC3.MEDIOMODULO) == 1;
    const bool perSession =
        extras.size() == 1 && std::string_view("ABCDEFGHIJKSU").find(extras[0]) != std::string::npos;
    // A line is billed only for extras "1" with the half-module mark, or for a one-letter code
    // from the list with non-zero sessions; "C" with 0 sessions writes nothing. A half module with
    // 0 sessions writes an amount of 0.
    if (!halfModule && !(perSession && sessions != 0)) return;
    const rt::Decimal amount = rt::Decimal(sessions) * price().getDecimal(MOD.IMPORTE);
    if (rules.otherDateChecks) {
        dateFromModule(frame);
        checkFirstDialysis(frame);
    }
    line.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
    line.set(FAC1.CLAVE, "2701021");
    line.set(FAC1.SESIONES, sessions);
    // The fields are set even when OTROTEXTO3 keeps the line from being written.
    if (texted(module(), PAC3.OTROTEXTO3)) return;
    frame.writeLine(amount, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
}

void additionalLine(RunFrame& frame, bool dateCheck) {
    rt::Record& line = frame.lines().rec();
    // Only a CONMODULOADICIONAL of exactly 1 bills the additional module, and a missing row skips
    // it.
    if (module().getLong(PAC3.CONMODULOADICIONAL) != 1) return;
    if (readModule(MOD, module().getString(PAC3.MODULOADICIONAL)) != 0) return;
    if (dateCheck) {
        dateFromModule(frame);
        checkFirstDialysis(frame);
    }
    const long long sessions = module().getLong(PAC3.SESIONESADICIONALES);
    line.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
    line.set(FAC1.SESIONES, sessions);
    line.set(FAC1.CLAVE, std::to_string(price().getLong(MOD.CODIGOFACTURACION)) + "-SD");  // cut to the field
    line.setFrom(FAC1.OTROTEXTO1, module(), PAC3.MODULOADICIONAL);
    frame.writeLine(rt::Decimal(sessions) * price().getDecimal(MOD.IMPORTE),
                    "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...");
}

void covidLine(RunFrame& frame) {
    const int coverage = frame.vars().coverage;
    // Only coverages 43 and 5003 with CONFECHASDESDEHASTA at 1 get this line.
    if ((coverage != 43 && coverage != 5003) || module().getLong(PAC3.CONFECHASDESDEHASTA) != 1) return;
    rt::Record& line = frame.lines().rec();
    // The row is found by coverage, "L" and the module type. On failure Modulos' buffer is cleared
    // before the run is refused.
    if (readModule(MOD, coverage, "L", int(module().getLong(PAC3.TIPOMODULO))) != 0) {
        rt::fileOf(MOD).rec().clear();
        refuse(frame, "Error al localizar MODULO de facturación COVID-19");
    }
    const rt::Decimal sessions = module().getDecimal(PAC3.SESIONESCOVID);
    // The sessions field takes the whole part and the amount the full decimal: 2.5 sessions at 100
    // gives SESIONES 2 and an amount of 250.
    line.set(FAC1.SESIONES, sessions.truncated(0).toLong());
    line.set(FAC1.CLAVE, std::to_string(price().getLong(MOD.CODIGOFACTURACION)));
    line.set(FAC1.OTROTEXTO1, "L");
    frame.writeLine(sessions * price().getDecimal(MOD.IMPORTE), "Error al intentar actualizar Factura Cuerpo...");
}

void startMytLine(RunFrame& frame, long sessions, const std::optional<std::string>& name) {
    // Coverage 5703 allows up to 4 sessions and marks the line FACTURA 0 with "PC"; every other
    // coverage allows 1.
    const bool four = frame.vars().coverage == 5703;
    if (four) {
        frame.lines().rec().set(FAC1.FACTURA, 0);
        frame.lines().rec().set(FAC1.OTROTEXTO1, "PC");
    }
    checkDpca(frame, sessions, four ? 4 : 1, "La cantidad de sesiones declaradas asciende a: ",
              four ? "|Solo se autoriza facturar hasta 4 sesiones...muchas gracias"
                   : "|Solo se autoriza facturar 1 (una) sesión...muchas gracias",
              name);
}

}  // namespace factura
