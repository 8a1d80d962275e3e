/*
 * Carries out the checks each type-3 engine runs on the patient in Pacientes' buffer before
 * billing. It fills the invoice line from that patient, reads his billing module and his last
 * kind-1 discharge by key, and can copy sessions from his original lines. Each refusal check
 * returns a message or nothing, leaving the caller to stop the run. fillPatientLine must run
 * before the checks, since they read the line record it fills.
 */
#include "factura/types/type3/patient_rules.h"

#include "factura/run/count_checks.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::type3 {

// The clear comes first so no field of the previous patient survives; the session count check runs
// last, after the sessions are copied.
void fillPatientLine(const PatientLine& f) {
    const auto& PAC = rec::Pacientes();
    const auto& FAC1 = rec::FacCue();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::Record& l = rt::fileOf(FAC1).rec();
    l.clear();
    l.set(FAC1.CENTRO, f.centre);
    l.set(FAC1.CODIGOMUTUAL, f.coverage);
    l.setFrom(FAC1.CODIGOAFILIADO, p, PAC.NROAFILIADO);
    l.setFrom(FAC1.LETRA, p, PAC.LETRA);
    l.setFrom(FAC1.CUIT, p, PAC.CUIT);
    l.setFrom(FAC1.NOMBRE, p, PAC.NOMBRE);
    l.set(FAC1.PRESENTACION, f.presentation);
    l.set(FAC1.PERIODO, f.period);
    l.setFrom(FAC1.TIPODIALISIS, p, PAC.TIPODIALISIS);
    l.setFrom(FAC1.TIPOPACIENTE, p, PAC.TIPOPACIENTE);
    l.set(FAC1.ESPACIENTE, 1);
    l.setFrom(FAC1.TIPODOC, p, PAC.TIPODOC);
    l.setFrom(FAC1.NRODOC, p, PAC.NRODOC);
    l.setFrom(FAC1.ESTADOPACIENTE, p, PAC.ESTADO);
    l.set(FAC1.OTRONUMAUX1, f.auxNumber);
    l.setFrom(FAC1.SESIONES, p, PAC.SESIONES);
    checkSessionsCount(l.getLong(FAC1.SESIONES), lineName());
}

std::string lineName() {
    return std::string(rt::clip(rt::fileOf(rec::FacCue()).rec().getString(rec::FacCue().NOMBRE)));
}

// Only a kind-1 line above the limit is refused; with limit 1, three sessions give the "Solo se
// autoriza a declarar 1" text, and other limits get the maximum wording.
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
    modules.rec().clear();
    modules.rec().setFrom(PAC3.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    modules.rec().setFrom(PAC3.NROAFILIADO, p, PAC.NROAFILIADO);
    modules.rec().setFrom(PAC3.LETRA, p, PAC.LETRA);
    modules.rec().setFrom(PAC3.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    // A non-zero get result means no row was found; on success the module row stays in PacModul's
    // buffer for later reads.
    if (modules.get(PAC3.KeyMutualAfiCentro) == 0) return std::nullopt;
    return "El Paciente: " + lineName() + " carece de Módulo de Facturación|Agrégueselo y refacture";
}

// Walks the alias line file from the patient's key, stops at the first row of another coverage,
// affiliate, letter or centre, and skips other periods and presentations. First returns at the
// first match; Last keeps overwriting, so the last match wins. With no match FAC1:SESIONES is left
// as it was.
void sessionsOfOriginal(int coverage, long centre, long period, OriginalLine pick) {
    const auto& PAC = rec::Pacientes();
    const auto& AFC = rec::AliasFacCue();
    const auto& FAC1 = rec::FacCue();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::FileCursor c(rt::fileOf(AFC));
    c.rec().clear();
    c.rec().set(AFC.CODIGOMUTUAL, coverage);
    c.rec().setFrom(AFC.CODIGOAFILIADO, p, PAC.NROAFILIADO);
    c.rec().setFrom(AFC.LETRA, p, PAC.LETRA);
    c.rec().set(AFC.CENTRO, centre);
    c.setFromRecord(AFC.KeyMutualAfiliado);
    while (c.next() == 0) {
        const rt::Record& l = c.rec();
        if (l.getLong(AFC.CODIGOMUTUAL) != coverage || !l.sameValue(AFC.CODIGOAFILIADO, p, PAC.NROAFILIADO) ||
            !l.sameValue(AFC.LETRA, p, PAC.LETRA) || l.getLong(AFC.CENTRO) != centre)
            break;
        if (l.getLong(AFC.PERIODO) != period || l.getLong(AFC.PRESENTACION) != 1) continue;
        rt::fileOf(FAC1).rec().setFrom(FAC1.SESIONES, l, AFC.SESIONES);
        if (pick == OriginalLine::First) return;
    }
}

rt::Decimal numberIn(const std::string& text) { return rt::textToDecimal(text); }

std::optional<std::string> acuteRefusal(int coverage) {
    const auto& FAC1 = rec::FacCue();
    const auto& PAC3 = rec::PacModul();
    const rt::Record& l = rt::fileOf(FAC1).rec();
    if ((coverage != 43 && coverage != 5003) || l.getLong(FAC1.TIPOPACIENTE) != 3) return std::nullopt;
    // A zero date in CODIGOFACTURACION is refused as missing.
    const long from = long(numberIn(rt::fileOf(PAC3).rec().getString(PAC3.CODIGOFACTURACION)).toLong());
    if (from == 0)
        return "Por favor ingrese la fecha a partir de la cual se autoriza a facturar al paciente: " + lineName() +
               "||EL PROCESO ABORTARÁ";
    const rt::YearMonthDay d = rt::ymd(from);
    // Periods before the first of the third month after the date pass; a date in January allows
    // periods before the first of April.
    if (l.getLong(FAC1.PERIODO) < rt::date(d.year, d.month + 3, 1)) return std::nullopt;
    return "EL PACIENTE: " + lineName() +
           " ES AGUDO con fecha de facturación promedio |EXPIRADA...|Por favor solicite el nuevo CODIGO DE "
           "FACTURACIÓN A SU ASOCIACIÓN, Muchas Gracias .... ||EL PROCESO ABORTARÁ";
}

// Each kind-1 row overwrites `d`, so the last in key order wins; with none, month stays 0.
Discharge lastDischarge() {
    const auto& PAC = rec::Pacientes();
    const auto& EGR = rec::Egresos();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::FileCursor c(rt::fileOf(EGR));
    c.rec().clear();
    c.rec().setFrom(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL);
    c.rec().setFrom(EGR.NROAFILIADO, p, PAC.NROAFILIADO);
    c.rec().setFrom(EGR.LETRA, p, PAC.LETRA);
    c.rec().setFrom(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO);
    c.setFromRecord(EGR.KeyMutAfiFecha);
    Discharge d;
    while (c.next() == 0) {
        const rt::Record& e = c.rec();
        if (!e.sameValue(EGR.CODIGOMUTUAL, p, PAC.CODIGOMUTUAL) || !e.sameValue(EGR.NROAFILIADO, p, PAC.NROAFILIADO) ||
            !e.sameValue(EGR.LETRA, p, PAC.LETRA) || !e.sameValue(EGR.CODIGOCENTRO, p, PAC.CODIGOCENTRO))
            break;
        if (e.getLong(EGR.TIPO) != 1) continue;
        const rt::YearMonthDay when = rt::ymd(long(e.getLong(EGR.FECHA)));
        d.month = rt::date(when.year, when.month, 1);
        d.billedInMonth = int(e.getLong(EGR.FACTURAMES));
    }
    return d;
}

// A zero month means no kind-1 discharge, which is never billable.
bool dischargeBillable(const Discharge& d, long period) { return d.month != 0 && d.month >= period; }

}  // namespace factura::type3
