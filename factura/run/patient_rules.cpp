/*
 * Per-patient checks and reads that an engine runs before writing a patient's lines. They work on
 * the process-wide buffers of Pacientes, FacCue, PacModul, Modulos and Mutuales rather than on
 * arguments, so the patient must already be in Pacientes' buffer and, for most of them, the line
 * already started in FacCue's buffer. The checks that can refuse return the refusal text or
 * nothing, and stopOn or refuse turn that text into an ended run through the RunFrame. The others
 * fill buffers that later steps read. forEachOriginalLine reads AliasFacCue through its own cursor
 * and copies values into FacCue's buffer, which holds the line being built.
 */
#include "factura/run/patient_rules.h"

#include "factura/run/module_lookup.h"
#include "factura/run/numbering.h"
#include "factura/run/run_frame.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura {

namespace {
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
}  // namespace

// The name is read from FacCue's buffer, where startLine copies PAC:NOMBRE, so the line must be
// started first.
std::string lineName() {
    return std::string(rt::clip(rt::fileOf(rec::FacCue()).rec().getString(rec::FacCue().NOMBRE)));
}

// Only a DPCA line (TIPODIALISIS 1) with more sessions than limit is refused. With limit 12, 13
// sessions gives the "hasta un máximo de 12" text and 12 sessions gives nothing. A limit of 1
// takes its own singular wording.
std::optional<std::string> dpcaRefusal(int limit) {
    const auto& FAC1 = rec::FacCue();
    const rt::Record& l = rt::fileOf(FAC1).rec();
    const long long sessions = l.getLong(FAC1.SESIONES);
    if (l.getLong(FAC1.TIPODIALISIS) != 1 || sessions <= limit) return std::nullopt;
    const std::string opening = "El tipo de Diálisis del Paciente: " + lineName() + " es DPCA|";
    if (limit == 1)
        return opening + "La cantidad de sesiones declaradas es de: " + std::to_string(sessions) +
               "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias|El proceso abortará...";
    return opening + "La cantidad  declaradas es: " + std::to_string(sessions) +
           "|Solo se autorizan hasta un máximo de " + std::to_string(limit) +
           " sesiones...muchas gracias|El proceso abortará...";
}

std::optional<std::string> readBillingModule() {
    const auto& PAC = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    const rt::Record& p = rt::fileOf(PAC).rec();
    auto& modules = rt::fileOf(PAC3);
    // The buffer is cleared before the four key fields are set, so nothing of an earlier patient
    // stays in it.
    modules.rec().clear();
    modules.rec().setFrom(PAC3.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    modules.rec().setFrom(PAC3.NROAFILIADO, p, PAC.NROAFILIADO);
    modules.rec().setFrom(PAC3.LETRA, p, PAC.LETRA);
    modules.rec().setFrom(PAC3.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    // A zero return means the key read found the row, so a found module gives no refusal.
    if (modules.get(PAC3.KeyMutualAfiCentro) == 0) return std::nullopt;
    return "El Paciente: " + lineName() + " carece de Módulo de Facturación|Agrégueselo y refacture";
}

void forEachOriginalLine(int coverage, long centre, long period, const std::function<bool(const rt::Record&)>& visit) {
    const auto& PAC = rec::Pacientes();
    const auto& AFC = rec::AliasFacCue();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::FileCursor c(rt::fileOf(AFC));
    c.rec().clear();
    c.rec().set(AFC.CODIGOMUTUAL, coverage);
    c.rec().setFrom(AFC.CODIGOAFILIADO, p, PAC.NROAFILIADO);
    c.rec().setFrom(AFC.LETRA, p, PAC.LETRA);
    c.rec().set(AFC.CENTRO, centre);
    // The cursor starts at this patient's key. The loop then stops at the first row whose
    // coverage, affiliate, letter or centre differs.
    c.setFromRecord(AFC.KeyMutualAfiliado);
    while (c.next() == 0) {
        const rt::Record& l = c.rec();
        if (l.getLong(AFC.CODIGOMUTUAL) != coverage || !l.sameValue(AFC.CODIGOAFILIADO, p, PAC.NROAFILIADO) ||
            !l.sameValue(AFC.LETRA, p, PAC.LETRA) || l.getLong(AFC.CENTRO) != centre)
            break;
        // Rows of another period, or of a presentation other than 1, are skipped without ending
        // the walk.
        if (l.getLong(AFC.PERIODO) != period || l.getLong(AFC.PRESENTACION) != 1) continue;
        // A false answer ends the walk before the next row is read.
        if (!visit(l)) return;
    }
}

// Each visited line overwrites FAC1:SESIONES. With First, the lambda returns false after the first
// line, so that line wins. With Last, every line is visited and the last one keeps its count. With
// no original line, the buffer keeps the sessions that startLine copied from the patient.
void sessionsOfOriginal(int coverage, long centre, long period, OriginalLine pick, bool withText) {
    const auto& AFC = rec::AliasFacCue();
    const auto& FAC1 = rec::FacCue();
    forEachOriginalLine(coverage, centre, period, [&](const rt::Record& l) {
        rt::fileOf(FAC1).rec().setFrom(FAC1.SESIONES, l, AFC.SESIONES);
        if (withText) rt::fileOf(FAC1).rec().setFrom(FAC1.OTROTEXTO2, l, AFC.OTROTEXTO2);
        return pick != OriginalLine::First;
    });
}

rt::Decimal numberIn(const std::string& text) { return rt::textToDecimal(text); }

// It beeps, then asks with the buttons relabelled SI and NO and Yes as the default. Only a Yes
// answer accepts; any other answer counts as refusing. The offered count is shown with the @N2
// picture.
bool transportSessionsAccepted(const rt::Decimal& offered) {
    rt::beep();
    const std::string text =
        "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE LAS SESIONES "
        "PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: " +
        rt::format(offered, "@N2") + " sesiones sobre los traslados |del paciente: " + lineName() +
        "||ESTÁ UD. DE ACUERDO ?";
    return rt::relabelledMessage(",SI,NO,,,,,", text, "ATENCIÓN !!!", rt::Icon::Information,
                                 rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

std::optional<std::string> acuteRefusal(int coverage) {
    const auto& FAC1 = rec::FacCue();
    const auto& PAC3 = rec::PacModul();
    const rt::Record& l = rt::fileOf(FAC1).rec();
    // Only coverages 43 and 5003 and patient kind 3 are checked.
    if ((coverage != 43 && coverage != 5003) || l.getLong(FAC1.TIPOPACIENTE) != 3) return std::nullopt;
    // The start date is the number in PacModul's CODIGOFACTURACION text. A zero start refuses with
    // a request for the date.
    const long from = long(numberIn(rt::fileOf(PAC3).rec().getString(PAC3.CODIGOFACTURACION)).toLong());
    if (from == 0)
        return "Por favor ingrese la fecha a partir de la cual se autoriza a facturar al paciente: " + lineName() +
               "||EL PROCESO ABORTARÁ";
    const rt::YearMonthDay d = rt::ymd(from);
    // A start of 10 March gives a limit of 1 June: the March, April and May periods pass, and
    // June's is refused.
    if (l.getLong(FAC1.PERIODO) < rt::date(d.year, d.month + 3, 1)) return std::nullopt;
    return "EL PACIENTE: " + lineName() +
           " ES AGUDO con fecha de facturación promedio |EXPIRADA...|Por favor solicite el nuevo CODIGO DE "
           "FACTURACIÓN A SU ASOCIACIÓN, Muchas Gracias .... ||EL PROCESO ABORTARÁ";
}

rt::Record& buf(const rt::FileDef& def) { return rt::fileOf(def).rec(); }

bool oneOf(int value, std::initializer_list<int> values) {
    for (int v : values)
        if (v == value) return true;
    // An empty list gives false.
    return false;
}

// Without withBeep, the refusal goes through refuse, which ends the run. With withBeep, the text
// is shown, ERRORTRANSACCION acts only when the runtime's error code is set, and ABORTATRANSACCION
// then ends the run.
void stopOn(RunFrame& frame, const std::optional<std::string>& refusal, bool withBeep) {
    if (!refusal) return;
    if (!withBeep) refuse(frame, *refusal);
    rt::message(*refusal);
    frame.ERRORTRANSACCION();
    frame.ABORTATRANSACCION();
}

void checkDpca(RunFrame& frame, long sessions, int limit, const std::string& countText, const std::string& limitText,
               const std::optional<std::string>& name) {
    // This is the same test as dpcaRefusal, but the sessions come from the argument and the
    // dialysis kind from the frame's lines buffer. Without name, the line's own name is shown.
    const rt::Record& l = frame.lines().rec();
    if (l.getLong(FAC1.TIPODIALISIS) != 1 || sessions <= limit) return;
    stopOn(frame, "El tipo de Diálisis del Paciente: " + name.value_or(lineName()) + " es DPCA|" + countText +
                      std::to_string(sessions) + limitText + "|El proceso abortará...");
}

void readPatientModule(RunFrame& frame, const std::string& message) {
    // The module code is the one held in PacModul's buffer, so readBillingModule must have found
    // the row first. On a miss, fail gets the runtime's error number: an EndAtOnce engine ends at
    // once, and any other is marked stopped.
    if (readModuleRow(rt::fileOf(PAC3).rec().getString(PAC3.MODULO))) return;
    frame.fail(message, rt::errorCode());
}

bool readModuleRow(const std::string& module) { return factura::readModule(rec::Modulos(), module) == 0; }

std::string moduleCode() { return rt::fileOf(rec::Modulos()).rec().getString(rec::Modulos().MODULO); }

// True when PacModul's OTROTEXTO3 reads as a non-zero number.
bool otroTexto3Set() { return !numberIn(rt::fileOf(PAC3).rec().getString(PAC3.OTROTEXTO3)).isZero(); }

long otroTexto2() { return long(numberIn(rt::fileOf(PAC3).rec().getString(PAC3.OTROTEXTO2)).toLong()); }

void SESIONESORIGINAL(RunFrame& frame) {
    const RunVariables& v = frame.vars();
    // Nothing happens unless the run repeats the original's sessions (mismasSesionesOriginal 1).
    // Then the first original line sets the sessions, without its text.
    if (v.mismasSesionesOriginal == 1) sessionsOfOriginal(v.coverage, v.centre, v.period, OriginalLine::First);
}

void refuse(RunFrame& frame, const std::string& text) {
    // fail shows the text. For an EndAtOnce engine, fail already aborts itself; any other style is
    // only marked stopped there.
    frame.fail(text);
    frame.ABORTATRANSACCION();  // a refusal ends the run whatever the engine's style
}

void capitaIntoHeader(RunFrame& frame) {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, frame.vars().coverage);
    // A failed read goes to ERRORTRANSACCION, which acts only when the runtime's error code is
    // set.
    if (coverages.get(MUT.KeyCodigoMutual) != 0) frame.ERRORTRANSACCION();
    // The capita is stored with two decimals.
    frame.header().rec().set(rec::FactCab().VALORCAPITA,
                             rt::Decimal::fromDouble(coverages.rec().getReal(MUT.IMPORTECAPITA), 2));
}

bool voucherIntoHeader(RunFrame& frame, const rt::Fld& field, int coverage, long counter) {
    const auto v = coverageVoucher(coverage, counter);
    // coverageVoucher gives nothing for a counter that does not fit the voucher's eight digits.
    // The header field is then left unchanged.
    if (!v) {
        frame.fail("El Numerador Cobertura: " + std::to_string(coverage) +
                   " no cabe en los ocho dígitos del comprobante|EL PROCESO ABORTARÁ.");
        return false;
    }
    frame.header().rec().set(field, *v);
    return true;
}

}  // namespace factura
