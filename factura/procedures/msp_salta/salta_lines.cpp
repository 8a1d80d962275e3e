/*
 * Writes the invoice lines of coverage 5701 patients and sets up the engine that numbers and
 * closes those invoices. SaltaInvoice fills the header's amount, concept, option, voucher, type
 * and date. forEachSaltaPatient walks the scanned patients and calls back for active and
 * discharged ones. SaltaLines then writes that patient's lines on the shared FacCue buffer:
 * baseLine first, then the session, acute, AVT/CI and transport routines. Each routine prices from
 * the Mutuales row and the patient's module record already in their buffers. Several routines
 * overwrite fields of the same line buffer, so their call order decides what each written line
 * carries.
 */
#include "factura/procedures/msp_salta/salta_lines.h"

#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::msp_salta {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FactCabFile& FAC = rec::FactCab();

constexpr int kCoverage = 5701;
constexpr const char* kLineFailed = "Error al intentar actualizar Factura Cuerpo...";
constexpr const char* kDistanceFailed = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";
constexpr const char* kAcuteFailed = "Error al intentar actualizar Factura Cuerpo (AGUDOS)...";

// The patient's module record as last read by readModule; marks and counts are read from it
// without checking that a read succeeded.
rt::Record& module() { return buf(PAC3); }
// Money amount from a field of the coverage row currently loaded in the Mutuales buffer.
rt::Decimal amountOf(rt::Fld f) { return money(buf(MUT).getReal(f)); }
long lineSessions() { return long(buf(FAC1).getLong(FAC1.SESIONES)); }

}  // namespace

SaltaInvoice::SaltaInvoice(const char* name, bool complement)
    : spec_(complement ? EngineSpec::complementOf(name) : EngineSpec::original(name)) {
    spec_.onFailure = OnFailure::StopAndKeepWriting;
    spec_.voucherCounter = true;
    spec_.handBack = HandBack::Notice;
    // A complement keeps the failure messages of EngineSpec::complementOf.
    if (!complement) {
        spec_.loginMessage = "Error al loguear tablas para facturar...";
        spec_.headerMessage = "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
    }
}

void SaltaInvoice::closeHeader(RunFrame& frame) {
    rt::Record& h = frame.header().rec();
    // Takes IMPORTECAPITA from whatever coverage row is loaded when the header closes.
    h.set(FAC.IMPORTEMODULO, amountOf(MUT.IMPORTECAPITA));
    h.set(FAC.CONCEPTO, conceptText(frame));
    h.set(FAC.OPCION, option(frame));
}

void SaltaInvoice::voucher(RunFrame& frame, long number) {
    // Nothing more is stamped on the header when the voucher could not be placed in it.
    if (!voucherIntoHeader(frame, FAC.NROCOMPROBANTE, frame.vars().coverage, number)) return;
    rt::Record& h = frame.header().rec();
    const long type = long(buf(rec::Parametros()).getLong(rec::Parametros().TIPOFACTURA));
    // A TIPOFACTURA of 0 in Parametros falls back to invoice type 2.
    h.set(FAC.TIPOFACTURA, type != 0 ? type : 2);
    h.set(FAC.FECHA, rt::today());
}

void forEachSaltaPatient(RunFrame& frame, bool complement, const std::function<void()>& active,
                         const std::function<void()>& discharged) {
    const long centre = frame.vars().centre;
    // One patient row can reach both callbacks: the active check and the discharged check are
    // independent.
    forEachPatient(frame, complement, [&] {
        if (isActive(centre)) active();
        // An empty `discharged` function skips the discharge lookup entirely.
        if (!discharged || !isDischarged(centre)) return;
        // Billed up to the month he left, that month only when his discharge says so.
        const Discharge d = lastDischarge();
        if (dischargeBillable(d, frame.vars().period) && d.billedInMonth == 1) discharged();
    });
}

rt::Record& SaltaLines::line() { return buf(FAC1); }
bool SaltaLines::marked(rt::Fld field) const { return module().getLong(field) == 1; }
std::string SaltaLines::name() const { return std::string(rt::clip(buf(FAC1).getString(FAC1.NOMBRE))); }

// Every line starts from this state; the writing routines then overwrite FACTURA, CLAVE,
// OTROTEXTO1 and SESIONES as they need.
void SaltaLines::baseLine(int kind, const char* text) {
    f_.startLine();
    line().set(FAC1.ESTADO, 1);
    line().set(FAC1.CLAVE, "Sesión/Tra");
    line().set(FAC1.FACTURA, kind);
    line().set(FAC1.OTROTEXTO1, text);
}

void SaltaLines::checkDpca() {
    const long sessions = lineSessions();
    // Only dialysis type 1 is limited: 4 sessions pass, 5 fail the run with the patient's name.
    if (line().getLong(FAC1.TIPODIALISIS) != 1 || sessions <= 4) return;
    f_.fail("El tipo de Diálisis del Paciente: " + name() + " es DPCA|La cantidad de sesiones declaradas es de: " +
            std::to_string(sessions) +
            "|Solo se autoriza a declarar hasta 4 sesiones...muchas gracias|El proceso abortará...");
}

// True exactly when readBillingModule returns false.
bool SaltaLines::readModule() { return !readBillingModule(); }

void SaltaLines::readModuleOrFail(const char* text) {
    if (!readModule()) f_.fail(text + name());
}

bool SaltaLines::positive(bool hbsagToo) const {
    return buf(PAC).getLong(PAC.HIVPOSITIVO) == 1 || (hbsagToo && buf(PAC).getLong(PAC.HBSAGPOSITIVO) == 1);
}

void SaltaLines::positiveLine(const char* text, bool acute, std::string_view failure) {
    line().set(FAC1.FACTURA, 30);
    if (text) line().set(FAC1.OTROTEXTO1, text);
    const rt::Fld price = acute ? MUT.VALORSESIONAGUDOESPECIAL : MUT.VALORSESIONESPECIAL;
    // Priced per session of the line, with the acute special price or the regular special price.
    f_.writeLine(rt::Decimal(lineSessions()) * amountOf(price), failure);
}

void SaltaLines::acuteSessions(std::string_view failure, bool withError) {
    rt::Decimal amount = rt::Decimal(lineSessions()) * amountOf(MUT.VALORSESIONAGUDO);
    // With the module's CONIVA mark the amount goes through withPercent with the coverage's
    // IMPORTE3.
    if (marked(PAC3.CONIVA)) amount = withPercent(amount, amountOf(MUT.IMPORTE3));
    f_.writeLine(amount, failure, LineOf::Patient, withError);
}

void SaltaLines::acuteCovid() {
    const rt::Decimal covid = module().getDecimal(PAC3.SESIONESCOVID);
    // Overwrites the text and sessions of the same buffer, so it must run after acuteSessions has
    // written its line.
    line().set(FAC1.OTROTEXTO1, "C19-A");
    line().set(FAC1.SESIONES, covid);
    f_.writeLine(covid * amountOf(MUT.VALORSESIONAGUDOESPECIAL), kAcuteFailed);
}

void SaltaLines::acuteLines(std::string_view sessionsFailure, bool withError) {
    // The COVID-19 line is written even when the module marks sessions as not billed.
    if (!marked(PAC3.NOFACTURASESIONES)) acuteSessions(sessionsFailure, withError);
    if (marked(PAC3.COVID)) acuteCovid();
}

void SaltaLines::acute(bool withAvt) {
    line().set(FAC1.FACTURA, 13);
    line().set(FAC1.OTROTEXTO1, "PA");
    acuteLines(kAcuteFailed);
    if (withAvt && marked(PAC3.PRESTACION4)) avtLine();
}

void SaltaLines::avtLine(bool patientSessions) {
    if (patientSessions) line().setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
    line().set(FAC1.FACTURA, 20);
    line().set(FAC1.CLAVE, "");
    line().set(FAC1.OTROTEXTO1, "AVT");
    // A flat VALORAVT amount, not multiplied by the sessions set on the line.
    f_.writeLine(amountOf(MUT.VALORAVT), kDistanceFailed);
}

void SaltaLines::ciLine() {
    // The CI sessions come from the module, not from the line or the patient.
    const long sessions = long(module().getLong(PAC3.SESIONESCI));
    line().set(FAC1.FACTURA, 21);
    line().set(FAC1.CLAVE, "");
    line().set(FAC1.OTROTEXTO1, "CI");
    line().set(FAC1.SESIONES, sessions);
    f_.writeLine(rt::Decimal(sessions) * amountOf(MUT.VALORSESIONCI), kDistanceFailed);
}

void SaltaLines::avtAndCi(bool patientSessions) {
    if (marked(PAC3.PRESTACION4)) avtLine(patientSessions);
    if (marked(PAC3.CRONICOINTERNADO)) ciLine();
}

void SaltaLines::covidLine(int kind, std::string_view failure) {
    const rt::Decimal covid = module().getDecimal(PAC3.SESIONESCOVID);
    line().set(FAC1.FACTURA, kind);
    line().set(FAC1.OTROTEXTO1, "C19");
    line().set(FAC1.SESIONES, covid);
    f_.writeLine(covid * amountOf(MUT.VALORSESIONESPECIAL), failure);
}

void SaltaLines::sessions(const SessionRules& rules) {
    const int dialysis = int(line().getLong(FAC1.TIPODIALISIS));
    // Haemodialysis always rereads the module; other types do so only with rereadEveryType. A
    // missing module only shows a message and billing goes on.
    if (rules.rereadEveryType || dialysis == 2) {
        if (!readModule())
            rt::message("Error al localizar MODULO del paciente: " + std::string(rt::clip(buf(PAC).getString(PAC.NOMBRE))) +
                        "||SE FACTURARÁ VALOR SESION SIN ADICIONAL DE TRANSPORTE URBANO");
    }
    if (dialysis == 2)
        haemodialysis(rules);
    else if (dialysis == 6 && rules.haemodiafiltration) {
        // Haemodiafiltration (type 6) is billed only for coverage 5701; other coverages get no
        // line.
        if (f_.vars().coverage != kCoverage) return;
        const rt::Decimal amount = rt::Decimal(lineSessions()) * amountOf(MUT.VALORSESIONHDF);
        // A zero amount writes no line; the empty failure text is passed on.
        if (amount != rt::Decimal()) f_.writeLine(amount, {});
    } else if (dialysis == 1 || dialysis == 5)
        peritoneal(rules, dialysis);
}

void SaltaLines::haemodialysis(const SessionRules& rules) {
    bool aboveRange = false;
    if (!marked(PAC3.NOFACTURASESIONES)) {
        const long s = lineSessions();
        const long from = long(buf(MUT).getLong(MUT.RANGODESDE));
        const long to = long(buf(MUT).getLong(MUT.RANGOHASTA));
        rt::Decimal amount;
        // With RANGODESDE 10 and RANGOHASTA 13: 8 sessions bill 8 × VALORSESIONH; 12 bill the
        // capita module, or 12 × VALORSESIONH when the user picks SESIÓN; 14 fail the run.
        if (s >= from && s <= to) {
            bool bySession = false;
            if (rules.askModuleOrSession) {
                rt::beep();
                // The Retry button is relabelled SESIÓN, so Retry means billing by session and
                // Abort means the module.
                bySession = rt::relabelledMessage(",,,MODULO,SESIÓN,,,",
                                                  "El total de diálisis ambulatorias indicadas sobre el paciente: |" +
                                                      std::string(rt::clip(buf(PAC).getString(PAC.NOMBRE))) +
                                                      " ascienden a: " + std::to_string(s) + "||Ud. desea facturar por:",
                                                  "ATENCIÓN !!!", rt::Icon::Exclamation, rt::ButtonAbort | rt::ButtonRetry,
                                                  rt::ButtonAbort) == rt::ButtonRetry;
            }
            amount = bySession ? rt::Decimal(s) * amountOf(MUT.VALORSESIONH) : amountOf(MUT.IMPORTECAPITA);
        } else if (s < from) {
            amount = rt::Decimal(s) * amountOf(MUT.VALORSESIONH);
        } else {
            // Its own message: nothing failed to be written.
            aboveRange = true;
            f_.fail("El Máximo de Sesiones a Facturar es de: " + std::to_string(to) +
                    ", mientras que sobre el paciente: " + name() + " se han especificado: " + std::to_string(s) +
                    "|EL PROCESO ABORTARÁ");
        }
        // A line of refused sessions bills nobody: it does not count its patient.
        if (amount != rt::Decimal() || rules.writeZero)
            f_.writeLine(amount, kLineFailed, aboveRange ? LineOf::Fund : LineOf::Patient);
    }
    // Uses rules.covidKind as the line kind, and runs even when sessions are not billed or were
    // refused.
    if (marked(PAC3.COVID)) covidLine(rules.covidKind, kLineFailed);
    // A month whose sessions are not billed still counts its patient, unless its sessions
    // were refused.
    if (!aboveRange) f_.AGREGAPACUNICO();
}

void SaltaLines::peritoneal(const SessionRules& rules, int dialysis) {
    struct Item {
        rt::Fld mark;
        rt::Fld price;
        int digit;
        const char* failure;
    };
    const bool dpa = dialysis == 5;
    const Item items[] = {
        {PAC3.PRESTACION1, dpa ? MUT.DPATRATAMIENTO : MUT.DPCATRATAMIENTO, 0,
         "Error al intentar actualizar Factura Cuerpo (TRATAMIENTO MENSUAL)..."},
        {PAC3.PRESTACION2, MUT.COLOCACIONCATETER, 1, "Error al intentar actualizar Factura Cuerpo (COLOCACIÓN CATETER)..."},
        {PAC3.PRESTACION3, MUT.EXTRACCIONCATETER, 2, "Error al intentar actualizar Factura Cuerpo (EXTRACCIÓN CATETER)..."},
        {PAC3.PRESTACION4, MUT.RECOLOCACIONCATETER, 3,
         "Error al intentar actualizar Factura Cuerpo (RECOLOCACIÓN CATETER)..."},
    };
    bool found = true;
    // Only DPA (type 5) rereads here; a failed read fails the run and writes no practice line, but
    // still reaches the COVID-19 step.
    if (dpa && rules.rereadForDpa && !readModule()) {
        f_.fail("Error al localizar Módulo del paciente - Imposible Facturar DPA");
        found = false;
    }
    const bool billed = !marked(PAC3.NOFACTURASESIONES);
    bool any = false;
    for (const Item& i : items) any = any || marked(i.mark);
    // Fails when none of the four practice marks is set, if sessions are billed or
    // practiceCheckAlways holds.
    if (!any && (billed || rules.practiceCheckAlways))
        f_.fail("NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA");
    if (found && billed) {
        for (const Item& i : items) {
            // A marked practice whose coverage price is zero writes no line.
            if (!marked(i.mark) || amountOf(i.price) == rt::Decimal()) continue;
            // The practice digit is appended to the type: DPCA (1) with catheter placement writes
            // 11, DPA (5) with catheter replacement writes 53; the monthly treatment keeps 1 or 5.
            line().set(FAC1.TIPODIALISIS, i.digit == 0 ? dialysis : dialysis * 10 + i.digit);
            f_.writeLine(amountOf(i.price), i.failure);
        }
        // Restores the plain type so that the COVID-19 line and any later line on this buffer do
        // not carry the last practice digit.
        line().set(FAC1.TIPODIALISIS, dialysis);
    }
    // With stopEndsPeritoneal, a run that any earlier step stopped writes no peritoneal COVID-19
    // line.
    if (rules.stopEndsPeritoneal && f_.stopped()) return;
    if (rules.peritonealCovid && marked(PAC3.COVID)) covidLine(25, rules.peritonealCovidFailure);
}

// The month's trips: per session, and per km both ways beyond the coverage's threshold.
void SaltaLines::transport(const TransportRules& rules) {
    if (rules.ownTexts) {
        line().set(FAC1.OTROTEXTO2, "");
        line().set(FAC1.OTROTEXTO1, "Traslados");
        line().setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
    }
    // Without moduleMissing the module is read silently, and a missing one leaves the distance and
    // marks as they come out of readModule.
    if (rules.moduleMissing)
        readModuleOrFail(rules.moduleMissing);
    else
        readModule();
    const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
    const long cap = long(module().getLong(PAC3.DISTANCIATOPE));
    const bool known = distance > rt::Decimal();
    if (known) {
        // Distance 35 with a cap of 30 puts "30" in CLAVE. Distance 25 with cap 30 puts 25 in
        // CLAVE, and in AUX9 only with declaredUnlessCapped.
        if (cap > 0 && rt::Decimal(cap) < distance) {
            line().set(FAC1.CLAVE, std::to_string(cap));
        } else {
            line().set(FAC1.CLAVE, distance.toString());
            if (cap <= 0 || rt::Decimal(cap) == distance || rules.declaredUnlessCapped) line().set(FAC1.AUX9, distance);
        }
    }
    if (known || !rules.askOnlyWithDistance) {
        // Only a positive session count from the module asks the user. Answering No fails the run
        // with no text; a count of 0 falls back to rules.transportSessions when set.
        const long asked = long(numberIn(module().getString(PAC3.SESIONESTRASLADO)).toLong());
        if (asked > 0) {
            rt::beep();
            const int answer = rt::relabelledMessage(
                ",SI,NO,,,,,",
                "Se facturarán: " + rt::format(asked, "@n2") + " sesiones sobre los traslados |del paciente: " + name() +
                    "||ESTÁ UD. DE ACUERDO ?",
                "ATENCIÓN !!!", rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
            if (answer == rt::ButtonYes)
                line().set(FAC1.SESIONES, asked);
            else
                f_.fail({});
        } else if (rules.transportSessions) {
            line().set(FAC1.SESIONES, *rules.transportSessions);
        }
    }
    // With acuteGetsNone, an acute patient (TIPOPACIENTE 3) has already been asked about sessions
    // but gets no transport line.
    if (rules.acuteGetsNone && buf(PAC).getLong(PAC.TIPOPACIENTE) == 3) return;
    // The patient's own dialysis type: a catheter line before leaves its item digit on the line.
    const int dialysis = int(buf(PAC).getLong(PAC.TIPODIALISIS));
    // Only DPCA (type 1) and the types in rules.haemodialysis get a transport line.
    const bool dpca = dialysis == 1;
    if (!dpca && !rules.haemodialysis.contains(dialysis)) return;
    // The billed distance is read back from CLAVE, so the cap set above is what gets priced.
    const rt::Decimal d = numberIn(line().getString(FAC1.CLAVE));
    const rt::Decimal t = buf(MUT).getDecimal(MUT.KMSDISTANTES);
    const long s = lineSessions();
    const rt::Decimal q = rt::Decimal(s) * amountOf(MUT.VALORTRASLADOSESION);
    const bool onlyKm = marked(PAC3.SOLOKMS);
    // DPCA patients, rules.anyCoverageIsSalta, and coverages 5701 and 5704 add the per-session
    // trip price; others bill only kilometres.
    const bool salta = dpca || rules.anyCoverageIsSalta || oneOf(f_.vars().coverage, {5701, 5704});
    rt::Decimal amount;
    line().set(FAC1.FACTURA, 3);
    if (d > t) {
        // Kilometres beyond the threshold, both ways, per session: distance 30, threshold 10 and
        // 12 sessions give 20 × 2 × 12 = 480 × KMVALOR.
        const rt::Decimal k = (d - t) * rt::Decimal(2) * rt::Decimal(s) * buf(MUT).getDecimal(MUT.KMVALOR);
        amount = salta && !onlyKm ? q + k : k;
        if (marked(PAC3.CONIVA)) amount = withPercent(amount, amountOf(MUT.IMPORTE3));
    } else if (salta && !onlyKm) {
        amount = q;
        if (rules.marksWithinThreshold) line().set(FAC1.OTROTEXTO2, "1");
    }
    const bool billsTransport = buf(MUT).getDecimal(MUT.FACTURATRASLADOS) == rt::Decimal(1);
    // A coverage whose FACTURATRASLADOS is not 1 bills 0 on any transport line that is still
    // written.
    if (!billsTransport) amount = rt::Decimal();
    bool write = amount > rt::Decimal();
    // DPCA overrides the positive-amount rule: Always writes even at 0, and WhenCoverageBills
    // writes exactly when the coverage bills transport.
    if (dpca && rules.dpca == TransportRules::Dpca::Always) write = true;
    if (dpca && rules.dpca == TransportRules::Dpca::WhenCoverageBills) write = billsTransport;
    if (write) f_.writeLine(amount, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
}

}  // namespace factura::msp_salta
