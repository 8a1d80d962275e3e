/*
 * Carries one type-7 invoice run over its RunFrame. The constructor reads the coverage's prices
 * and the centre's additional flag once. startPatient resets the per-patient orders_, summary_,
 * practices_ and kind_, which scanOrders, checkPractices and moduleKind then fill while writing
 * their results into the FacCue line buffer. Other routines check the module row, the incentive
 * report, the interruption and the ambulance dates. The stop mark lives in the frame, and fail
 * hands its text over only while the run is not yet stopped, so later failures stay silent.
 * moduleInput gathers values for the module amounts, and the static closeHeader fills the header
 * from the coverage.
 */
#include "factura/types/type7/type7_run.h"

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/run/patient_rules.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/provlab.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::type7 {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

rt::Record& line() { return rt::fileOf(FAC1).rec(); }
const rt::Record& patient() { return rt::fileOf(PAC).rec(); }
rt::Record& module() { return rt::fileOf(PAC3).rec(); }

// Year and month must both match: the same month of two different years gives false.
bool sameMonth(long a, long b) { return rt::monthOf(a) == rt::monthOf(b) && rt::yearOf(a) == rt::yearOf(b); }
std::string shortDate(long d) { return rt::format(static_cast<long long>(d), "@d17"); }
// A date held as the text of its day number.
long dateIn(const std::string& text) { return long(rt::textToDecimal(rt::clip(text)).toLong()); }

}  // namespace

// A coverage or centre that is not found leaves a cleared buffer, so prices_ comes from an empty
// record and centreAdditional_ is false. clearError drops the failed lookup's error.
Type7Run::Type7Run(RunFrame& frame, bool complement)
    : f_(frame), complement_(complement), period_(frame.vars().period), coverage_(frame.vars().coverage) {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, coverage_);
    if (coverages.get(MUT.KeyCodigoMutual) != 0) coverages.rec().clear();
    rt::clearError();
    prices_ = pricesOf(coverages.rec());
    auto& centres = rt::fileOf(rec::Centros());
    centres.rec().clear();
    centres.rec().set(rec::Centros().CODIGOCENTRO, frame.vars().centre);
    if (centres.get(rec::Centros().KeyCodigo) != 0) centres.rec().clear();
    rt::clearError();
    centreAdditional_ = centres.rec().getLong(rec::Centros().APLICAADICIONAL) == 1;
}

bool Type7Run::stopped() const { return f_.stopped(); }

// Like fail, stop goes to the frame only while the run is not stopped, and it passes an empty
// text.
void Type7Run::stop() {
    if (!f_.stopped()) f_.fail({});
}

void Type7Run::fail(const std::string& text) {
    if (!f_.stopped()) f_.fail(text);
}

bool Type7Run::addLine(const std::string& failure) {
    if (stopped()) return false;
    // Amounts are whole cents: the REAL field must not bring its binary tail into the total.
    f_.writeLine(line().getDecimal(FAC1.IMPORTE).rescaled(2), failure);
    return true;
}

std::string Type7Run::name() const { return std::string(rt::clip(line().getString(FAC1.NOMBRE))); }

void Type7Run::startPatient() {
    f_.startLine();
    rt::Record& l = line();
    l.set(FAC1.CLAVE, "Módulo/Tra");
    // IVA keeps the declared sessions as the low byte of SESIONES, for example 300 & 0xFF = 44.
    // checkPractices writes it back the same way.
    l.set(FAC1.IVA, l.getLong(FAC1.SESIONES) & 0xFF);
    // The previous patient's order state is reset so none of it reaches this patient's checks or
    // moduleInput.
    orders_.clear();
    summary_ = {};
    practices_ = {};
    kind_ = {};
    conditionAsked_ = false;
}

void Type7Run::scanOrders(Scan scan) {
    const rt::Record& l = line();
    orders_ = readOrders(int(l.getLong(FAC1.CODIGOMUTUAL)), l.getLong(FAC1.CODIGOAFILIADO), l.getString(FAC1.LETRA),
                         int(l.getLong(FAC1.CENTRO)));
    for (const Order& o : orders_) {
        // The orders are the patient's own: a line of another coverage reads them by its own key.
        const Category c = addOrder(summary_, o, int(l.getLong(FAC1.TIPOPACIENTE)), scan);
        checkDates(o, c);
    }
    // Written only when the patient has orders, so a patient without orders leaves OTROTEXTO2 as
    // the line had it.
    if (!orders_.empty()) line().set(FAC1.OTROTEXTO2, summary_.numbers);
}

// Orders of no category are not checked. Slots count from 1 while dialysisDates is indexed from
// zero. Each slot outside the period calls fail, so only the first such message is shown.
void Type7Run::checkDates(const Order& o, Category c) {
    if (c == Category::None) return;
    for (int slot : slotsOutsidePeriod(o, period_)) fail(outsidePeriodMessage(slot, o.dialysisDates[slot - 1], name()));
    if (c == Category::ChronicInpatient) emulationLimit(o);
}

void Type7Run::emulationLimit(const Order& o) {
    // The limit applies only when the summary has both chronic and ambulatory orders.
    if (!summary_.chronic || !summary_.ambulatory) return;
    // readModule is skipped on a stopped run. CAMBIOSET 1 makes the pre-interruption date part of
    // the limit, and only a patient in ESTADO 2 brings the AUX8 date.
    if (!stopped()) readModule(false);
    const bool interrupted = module().getLong(PAC3.CAMBIOSET) == 1;
    const long discharged = patient().getLong(PAC.ESTADO) == 2 ? long(line().getLong(FAC1.AUX8)) : 0;
    const long limit = type7::emulationLimit(
        period_, interrupted ? dateIn(module().getString(PAC3.FECHAPREINTERRUPCION)) : 0, discharged);
    if (stopped()) return;
    // A slot on the limit shows its own exclamation message rather than going through fail, then
    // stops the run.
    if (auto slot = slotOnLimit(o, limit)) {
        rt::beep();
        rt::message(onLimitMessage(*slot, limit, name(), limit), "ATENCIÓN !!!!", rt::Icon::Exclamation);
        stop();
    }
}

void Type7Run::checkPractices(Copy copy) {
    const PatientOrders p{name(), int(line().getLong(FAC1.TIPOPACIENTE)), int(line().getLong(FAC1.TIPODIALISIS)),
                          period_};
    // halted goes in as the frame's stop state and may come back set by CONTROLPRACTICASOP, which
    // stops the run. SESIONES and IVA are then overwritten, with IVA again as a low byte.
    bool halted = f_.stopped();
    practices_ = CONTROLPRACTICASOP(summary_, p, long(line().getLong(FAC1.SESIONES)), long(line().getLong(FAC1.IVA)),
                                    halted, copy);
    if (halted) stop();
    line().set(FAC1.SESIONES, practices_.sessions);
    line().set(FAC1.IVA, practices_.declared & 0xFF);
}

bool Type7Run::moduleKind(Copy copy) {
    const PatientOrders p{name(), int(line().getLong(FAC1.TIPOPACIENTE)), int(line().getLong(FAC1.TIPODIALISIS)),
                          period_};
    bool halted = f_.stopped();
    kind_ = TIPOMODULOOP(orders_, p, summary_.other, halted, copy);
    if (halted) stop();
    // MPEFECTOR is written only when an arrangement was found, and a negative ordersCounted keeps
    // the summary's count. conditionAsked_ stays true once any call has set it.
    if (kind_.arrangement) line().set(FAC1.MPEFECTOR, long(*kind_.arrangement));
    if (kind_.ordersCounted >= 0) summary_.orders = kind_.ordersCounted;
    conditionAsked_ = conditionAsked_ || kind_.conditionAsked;
    return !kind_.withoutNumber;
}

bool Type7Run::fetchModule() {
    auto& modules = rt::fileOf(PAC3);
    // The key fields come from the Pacientes buffer, not from the line.
    auto keyed = [&] {
        rt::Record& m = modules.rec();
        m.clear();
        m.setFrom(PAC3.CODIGOMUTUAL, patient(), PAC.CODIGOMUTUAL);
        m.setFrom(PAC3.NROAFILIADO, patient(), PAC.NROAFILIADO);
        m.setFrom(PAC3.LETRA, patient(), PAC.LETRA);
        m.setFrom(PAC3.CODIGOCENTRO, patient(), PAC.CODIGOCENTRO);
    };
    keyed();
    const bool found = modules.get(PAC3.KeyMutualAfiCentro) == 0;
    rt::clearError();
    if (!found) keyed();
    return found;
}

bool Type7Run::readModule(bool discharged) {
    rt::Record& l = line();
    if (fetchModule()) {
        const rt::Record& m = module();
        // Here the line's TIPOTRASLADO takes the module's TIPOALTA, and INTERRUMPIO is copied only
        // when the argument asks for it.
        l.setFrom(FAC1.TIPOTRASLADO, m, PAC3.TIPOALTA);
        l.setFrom(FAC1.OTROTEXTOLARGO, m, PAC3.DATOSFACTURACION);
        l.setFrom(FAC1.VALORFACTURACION, m, PAC3.VALORFACTURACION);
        l.setFrom(FAC1.VULNERABLE, m, PAC3.NOFACTURASESIONES);
        if (discharged) l.setFrom(FAC1.INTERRUMPIO, m, PAC3.CAMBIOSET);
        return true;
    }
    // A DPCA patient (TIPODIALISIS 1) without a module is not a failure, but false is returned
    // either way.
    if (l.getLong(FAC1.TIPODIALISIS) != 1)
        fail("NO SE HA LOCALIZADO EL MÓDULO ESPECIAL DE FACTURACIÓN|DEL PACIENTE: " + name() +
             "|POR FAVOR INCORPORELO..|EL PROCESO ABORTARÁ");
    return false;
}

void Type7Run::checkIncentives() {
    // Skipped on a stopped run. The report is looked up by centre, coverage, affiliate, an empty
    // letter and the line's period, and only its existence is checked.
    if (stopped()) return;
    const auto& PAM5 = rec::ProvLab();
    auto& reports = rt::fileOf(PAM5);
    const rt::Record& l = line();
    reports.rec().clear();
    reports.rec().setFrom(PAM5.CODIGOCENTRO, l, FAC1.CENTRO);
    reports.rec().setFrom(PAM5.CODIGOMUTUAL, l, FAC1.CODIGOMUTUAL);
    reports.rec().setFrom(PAM5.NROAFILIADO, l, FAC1.CODIGOAFILIADO);
    reports.rec().set(PAM5.LETRA, "");
    reports.rec().setFrom(PAM5.PERIODO, l, FAC1.PERIODO);
    const bool found = reports.get(PAM5.KeyUnica) == 0;
    rt::clearError();
    if (!found)
        fail("Error al localizar informe INCENTIVOS correspondiente al presente periodo del Paciente: " + name() +
             " por favor regístrelos, muchas gracias ... ABORTANDO");
}

void Type7Run::checkInterruption() {
    // Only for a module with CAMBIOSET 1. The date must be given and fall in the billed month; it
    // is then kept in AUX8, which moduleInput reads as lastDialysis.
    if (module().getLong(PAC3.CAMBIOSET) != 1) return;
    const std::string text(rt::clip(module().getString(PAC3.FECHAPREINTERRUPCION)));
    if (text.empty()) {
        fail("Ha indicado que el paciente: " + name() +
             " interrumpió el tratamiento, pero NO ha indicado la fecha de la última diálisis PRE-INTERRUPCIÓN.. EL "
             "PROCESO ABORTARÁ");
        return;
    }
    const long date = dateIn(text);
    if (sameMonth(date, period_))
        line().set(FAC1.AUX8, date);
    else
        fail("La última fecha de diálisis (PRE-INTERRUPCIÓN):  " + shortDate(date) + " indicada sobre el paciente: " +
             name() + " NO corresponde con el periodo de facturación ... EL PROCESO ABORTARÁ");
}

void Type7Run::checkAmbulanceDates(bool complementTexts) {
    if (module().getLong(PAC3.COVID19) != 1) return;
    const long from = long(module().getDecimal(PAC3.ALTADESDE).toLong());
    const long to = long(module().getDecimal(PAC3.ALTAHASTA).toLong());
    const std::string missing =
        "Debe ingresar la Fecha Desde/hasta del Paciente: " + name() + " que se efectuó el traslado en ambulancia ...";
    // With the complement texts, nothing is shown on a stopped run. Each problem shows its own
    // message and a single stop follows any of them: a from date in the period with a to date in
    // the next month shows only the Hasta message, then stops.
    if (complementTexts) {
        if (stopped()) return;
        if (from == 0 || to == 0) rt::message(missing);
        if (!sameMonth(from, period_))
            rt::message("La Fecha Desde del traslado en ambulancia del Paciente: " + name() +
                        " está fuera del rango del periodo a facturar");
        if (!sameMonth(to, period_))
            rt::message("La Fecha Hasta del traslado en ambulancia del Paciente: " + name() +
                        " está fuera del rango del periodo a facturar");
        if (from == 0 || to == 0 || !sameMonth(from, period_) || !sameMonth(to, period_)) stop();
        return;
    }
    // Otherwise the missing-date and from checks run only if the run was not stopped on entry, and
    // both may show. The to and order checks go through fail, which stays silent once anything has
    // stopped the run.
    if (!stopped()) {
        if (from == 0 || to == 0) {
            rt::message(missing);
            stop();
        }
        if (!sameMonth(from, period_)) {
            rt::message("La Fecha Desde del traslado en ambulancia del Paciente: " + name() +
                        "|no coincide con el periodo a facturar.. ||EL PROCESO ABORTARÁ");
            stop();
        }
    }
    if (!sameMonth(to, period_))
        fail("La Fecha Hasta del traslado en ambulancia del Paciente: " + name() +
             "|No coincide con el periodo a facturar .. ||EL PROCESO ABORTARÁ ");
    if (from > to)
        fail("La Fecha DESDE del traslado en ambulancia del paciente: " + name() +
             " es superior que la fecha hasta...|EL PROCESO ABORTARÁ");
}

void Type7Run::askDpca() {
    const rt::Record& l = line();
    // Only a DPCA patient with more than one session is asked, and on a stopped run only in the
    // complement. Any answer but ButtonIgnore stops the run.
    if (l.getLong(FAC1.TIPODIALISIS) != 1 || l.getLong(FAC1.SESIONES) <= 1) return;
    if (stopped() && !complement_) return;
    const int answer = ask("El tipo de Diálisis del Paciente: " + name() + " es DPCA" +
                               "|La cantidad de sesiones declaradas es de: " + std::to_string(l.getLong(FAC1.SESIONES)) +
                               "||DESEA FACTURAR IGUALMENTE AL PACIENTE BAJO LOS DATOS DECLARADOS?",
                           "ATENCIÓN !!", ",,,ABORTAR,,CONTINUAR,,", rt::ButtonAbort | rt::ButtonIgnore,
                           rt::ButtonAbort);
    if (answer != rt::ButtonIgnore) stop();
}

void Type7Run::additionalMark() {
    if (centreAdditional_ && !prices_.additional.isZero()) line().set(FAC1.FACTURA, 6);
}

void Type7Run::putModuleLine(const ModuleLine& m) {
    line().set(FAC1.OTROTEXTO1, m.code);
    line().set(FAC1.IMPORTE, m.amount);
    line().set(FAC1.SESIONES, m.sessions);
}

void Type7Run::askSessionsOver13() {
    const long sessions = long(line().getLong(FAC1.SESIONES));
    // Up to 13 sessions pass silently. With 14 the user is asked, and any answer but Yes stops the
    // run.
    if (sessions <= 13) return;
    if (ask("La cantidad de sesiones facturadas sobre el Paciente:" + name() + "|ascienden a: " +
                std::to_string(sessions) + "||ESTÁ UD. DE ACUERDO ?",
            "ATENCIÓN !!!!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
        stop();
}

bool Type7Run::transportFollows(bool withCriticalArea) const {
    // Kinds PT and PAI, or practices that rule transport out, get no transport lines. With
    // withCriticalArea set, a critical summary also excludes them.
    if (kind_.kind == PT || kind_.kind == PAI || practices_.noTransport()) return false;
    return !(withCriticalArea && summary_.critical);
}

ModuleInput Type7Run::moduleInput() const {
    const rt::Record& l = line();
    ModuleInput in;
    in.coverage = coverage_;
    in.kind = kind_.kind;
    in.dpca = l.getLong(FAC1.TIPODIALISIS) == 1;
    in.vulnerable = l.getLong(FAC1.VULNERABLE) != 0;
    in.period = period_;
    in.entryDate = long(patient().getLong(PAC.FECHAINGRESO));
    in.interrupted = module().getLong(PAC3.CAMBIOSET) == 1;
    // lastDialysis is the AUX8 date that checkInterruption stores; declared is the low byte kept
    // in IVA.
    in.lastDialysis = long(l.getLong(FAC1.AUX8));
    in.sessions = long(l.getLong(FAC1.SESIONES));
    in.declared = long(l.getLong(FAC1.IVA));
    in.centreAdditional = centreAdditional_;
    in.acuteAmbulatoryDates = kind_.acuteAmbulatoryDates;
    in.acuteInpatientDates = kind_.acuteInpatientDates;
    return in;
}

void Type7Run::closeHeader(RunFrame& f, bool complement) {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, f.vars().coverage);
    const bool found = coverages.get(MUT.KeyCodigoMutual) == 0;
    rt::clearError();
    // A missing coverage stops the run, but only the complement passes a message. The header
    // fields are still set from whatever the buffer holds.
    if (!found) f.fail(complement ? "Error al localizar Cobertura ... ABORTANDO" : "");
    f.header().rec().setRounded(rec::FactCab().IMPORTEMODULO, coverages.rec().getDecimal(MUT.IMPORTECAPITA));
    f.header().rec().setFrom(rec::FactCab().REAL1, coverages.rec(), MUT.KMVALOR);
}

AskWholeModule Type7Run::askWholeModule() {
    // The returned function captures this, so it must not be called after the Type7Run is gone.
    // Only an explicit No maps to Answer::No.
    return [this] {
        const int answer =
            ask("La cantidad de sesiones especificadas sobre el paciente: " + name() + "|Ascienden a " +
                    std::to_string(line().getLong(FAC1.SESIONES)) + "||DESEA FACTURAR EL MÓDULO COMPLETO?",
                "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
        return answer == rt::ButtonNo ? Answer::No : Answer::Yes;
    };
}

}  // namespace factura::type7
