// FACTURATIPO9 and COMPLEMENTOTIPO9: one dialysis line per patient, by monthly module or by
// session, and one transport line by the patient's declared distance. A period before the
// coverage's limit date is priced from the coverage's earlier prices. The complement bills
// the ticked patients, with the window's choice of modules, transport or both.
#include <algorithm>
#include <string>

#include "factura/run/billing_rules.h"
#include "factura/run/centre_flags.h"
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/patient_checks.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/run/run_windows.h"
#include "factura/types/type9/type9_prices.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/mutuales_pre.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/number_text.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::type9 {

namespace {

// The record definitions the engine reads and writes: patients, patient modules, bill body lines,
// coverages and the coverages' earlier prices.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::MutualesPreFile& MUT2 = rec::MutualesPre();

// Each accessor returns its file's record buffer, so a value read through one is whatever the last
// get or scan left there; line() is the body record the methods below fill field by field before
// each write.
rt::Record& line() { return rt::fileOf(FAC1).rec(); }
const rt::Record& module() { return rt::fileOf(PAC3).rec(); }
const rt::Record& coverage() { return rt::fileOf(MUT).rec(); }
const rt::Record& earlier() { return rt::fileOf(MUT2).rec(); }
long sessions() { return long(line().getLong(FAC1.SESIONES)); }
std::string fullName() { return line().getString(FAC1.NOMBRE); }

// Beeps, then shows the question with its buttons renamed by captions; the result is the button
// pressed, which each caller compares with one of the rt::Button values it passed.
int ask(const std::string& text, const char* title, const char* captions, int buttons, int defaultButton) {
    rt::beep();
    return rt::relabelledMessage(captions, text, title, rt::Icon::Information, buttons, defaultButton);
}

// The prices a run bills with: the coverage's own, or its earlier ones for a period before
// its limit date.
struct Prices {
    rt::Decimal module;   // a month's module (the zone's module in an unfavourable zone)
    rt::Decimal session;  // one session
    rt::Decimal dpca;     // coverage 5704's DPCA and DPA month
    rt::Decimal acute;    // one acute session
    // The price of one km, used by transportLine.
    rt::Decimal perKm;
    // True only when the coverage's transport flag holds exactly 1.
    bool transport = false;
};

// One engine serves both runs: complement_ picks the spec and, inside the patient steps, the
// complement's limits. billPatients fixes the run's prices once; each patient then goes to active
// or to one of the two discharged handlers.
class Type9 : public Engine {
public:
    // The complement takes its spec as given; the original adds the patient checks and its own
    // messages for a failed table login and a failed header update.
    explicit Type9(bool complement) : complement_(complement) {
        if (complement) {
            spec_ = EngineSpec::complementOf("COMPLEMENTOTIPO9");
            return;
        }
        spec_ = checksPatients(EngineSpec::original("FACTURATIPO9"));
        spec_.loginMessage = "Error al loguear tablas para facturar...";
        spec_.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
    }

    const EngineSpec& spec() const override { return spec_; }

    // Order matters: the header's km value, historical_ and zone_ are set first, and only then
    // does pricesOfRun read them; the patient steps then use prices_ without reading the coverage
    // again.
    void billPatients(RunFrame& frame) override {
        frame_ = &frame;
        const RunVariables& v = frame.vars();
        // The header's REAL1 gets the current coverage's km value even in a historical run, while
        // the transport lines price with prices_.perKm.
        frame.header().rec().set(rec::FactCab().REAL1, coverage().getDecimal(MUT.KMVALOR).toDouble());
        // FECHAMONTOS holds the coverage's limit date as digits; a blank or unreadable one makes
        // the run a current one.
        historical_ = beforeLimit(v.period, coverage().getString(MUT.FECHAMONTOS).c_str());
        // readEarlierPrices may refuse or abort the run, and it does so before any price is taken.
        if (historical_) readEarlierPrices();
        // Only a centre flag of exactly 1 marks an unfavourable zone.
        zone_ = centreFlag(v.centre, rec::Centros().ZONADESFAVORABLE) == 1;
        prices_ = pricesOfRun();
        // A patient neither active nor discharged at the centre gets no line.
        forEachPatient(frame, complement_, [&] {
            if (isActive(v.centre))
                active();
            else if (isDischarged(v.centre))
                complement_ ? dischargedOfComplement() : discharged();
        });
    }

    void closeHeader(RunFrame& frame) override {
        // The complement's header shows the current capita, as in any period.
        if (!historical_ || complement_) return capitaIntoHeader(frame);
        // Only an original run of a period before the limit date gets here: the earlier-prices
        // record is looked up again by coverage code, and its capita goes into the header.
        auto& pre = rt::fileOf(MUT2);
        pre.rec().clear();
        pre.rec().set(MUT2.CODIGO, frame.vars().coverage);
        if (pre.get(MUT2.KeyCodigoMutual) != 0) frame.ERRORTRANSACCION();
        frame.header().rec().set(rec::FactCab().VALORCAPITA, earlier().getDecimal(MUT2.IMPORTECAPITA));
    }

private:
    // Loads the coverage's earlier prices, refusing the run without them. AUDITORIA is read as the
    // first period those prices cover: a period from there on goes ahead silently, while an
    // earlier one asks the user.
    void readEarlierPrices() {
        auto& pre = rt::fileOf(MUT2);
        pre.rec().clear();
        pre.rec().set(MUT2.CODIGO, frame_->vars().coverage);
        if (pre.get(MUT2.KeyCodigoMutual) != 0)
            refuse(*frame_, "ERROR AL LOCALIZAR COBERTURA con datos históricos .... EL PROCESO ABORTARÁ.");
        const long from = long(rt::textToDecimal(earlier().getString(MUT2.AUDITORIA)).toLong());
        // limit only appears in the question, as the end of the range shown.
        const long limit = long(rt::textToDecimal(coverage().getString(MUT.FECHAMONTOS)).toLong());
        if (frame_->vars().period >= from) return;
        const std::string text =
            "El mes que desea facturar está FUERA DEL RANGO DE LOS PERIODOS de facturación sobre los cuales el sistema "
            "está preparado.|SI CONTINÚA, los montos a incluir serán los comprendidos entre los periodos: " +
            rt::format(from, "@d14") + " y " + rt::format(limit, "@d14") + "||DESEA CONTINUAR IGUALMENTE ?";
        // The captions rename the abort and ignore buttons to Abortar and Continuar; Abort is the
        // default, and choosing it aborts the transaction, while Continuar bills with the earlier
        // prices anyway.
        if (ask(text, "ATENCIÓN !!", ",,,Abortar,,Continuar,,", rt::ButtonAbort | rt::ButtonIgnore, rt::ButtonAbort) ==
            rt::ButtonAbort)
            frame_->ABORTATRANSACCION();
    }

    // The DPCA and acute prices come from the current coverage in every period; the module,
    // session, km and transport values depend on historical_ and zone_.
    Prices pricesOfRun() const {
        Prices p;
        p.dpca = money(coverage().getReal(MUT.VALORDPCA));
        p.acute = money(coverage().getReal(MUT.HDAGUDA));
        if (historical_) {
            // The earlier prices hold no zone's module: the month and the session are theirs.
            p.module = earlier().getDecimal(MUT2.IMPORTECAPITA);
            p.session = earlier().getDecimal(MUT2.VALORSESIONH);
            p.perKm = earlier().getDecimal(MUT2.KMVALOR);
            p.transport = earlier().getDecimal(MUT2.FACTURATRASLADOS) == rt::Decimal(1);
            return p;
        }
        // In an unfavourable zone the additional amount replaces the month's module, and a session
        // is that amount over 13: an additional of 1300 gives sessions of 100.
        const rt::Decimal additional = money(coverage().getReal(MUT.ADICIONALMAYOR));
        p.module = zone_ ? additional : money(coverage().getReal(MUT.IMPORTECAPITA));
        p.session = zone_ ? rt::Decimal::divide(additional, rt::Decimal(13), 10).normalized()
                          : money(coverage().getReal(MUT.VALORSESIONH));
        p.perKm = coverage().getDecimal(MUT.KMVALOR);
        // The historical flag is FACTURATRASLADOS and the current one INCLUYETRASLADOS; in both
        // cases only a value of exactly 1 turns transport on.
        p.transport = coverage().getDecimal(MUT.INCLUYETRASLADOS) == rt::Decimal(1);
        return p;
    }

    bool is5704() const { return frame_->vars().coverage == 5704; }
    // Patient type 3 marks an acute patient, who is billed per session at the acute price instead
    // of by module.
    bool acute() const { return buf(PAC).getLong(PAC.TIPOPACIENTE) == 3; }
    // Read from the body line, while transportLine takes the patient record's own TIPODIALISIS.
    int dialysis() const { return int(line().getLong(FAC1.TIPODIALISIS)); }

    // Each line begins with the frame's startLine and the fixed key text. FACTURA is 6 only for an
    // unfavourable-zone centre whose coverage has a nonzero additional, and 0 otherwise;
    // transportLine later overwrites both the key and FACTURA.
    void startLine() {
        frame_->startLine();
        line().set(FAC1.CLAVE, "Ses1Mod/T");
        line().set(FAC1.FACTURA, zone_ && coverage().getReal(MUT.ADICIONALMAYOR) != 0 ? 6 : 0);
    }

    // The module's amount (and coverage 5704's practice text).
    rt::Decimal moduleAmount() {
        // Coverage 5704 bills dialysis types 1 and 5 at the DPCA price and type 2 at the module
        // price, each with its practice text; other coverages get the module price and leave the
        // text untouched.
        if (is5704() && (dialysis() == 1 || dialysis() == 5)) {
            line().set(FAC1.OTROTEXTO1, "270121");
            return prices_.dpca;
        }
        if (is5704() && dialysis() == 2) line().set(FAC1.OTROTEXTO1, "270124");
        return prices_.module;
    }

    // count times the session price: 9 sessions at 100 give 900. Only coverage 5704 also gets its
    // session practice text.
    rt::Decimal sessionAmount(long count) {
        if (is5704()) line().set(FAC1.OTROTEXTO1, "270122");
        return rt::Decimal(count) * prices_.session;
    }

    // The acute practice text is set for every coverage, and it replaces any text moduleAmount set
    // before.
    rt::Decimal acuteAmount() {
        line().set(FAC1.OTROTEXTO1, "270123");
        return rt::Decimal(sessions()) * prices_.acute;
    }

    // The patient module with its first-dialysis data; each gap stops the run.
    void readFirstDialysis(const char* sessionsText) {
        // A nonzero result from readBillingModule means no module was found; stop never returns,
        // so the later checks only ever see a module that was found.
        if (readBillingModule()) stop("No se ha hallado el módulo del paciente: " + fullName() + "  .... por favor especifíquelo");
        // The caller's text is the message shown, which differs between the original and the
        // complement.
        if (rt::clip(module().getString(PAC3.SESIONESINGRESO)).empty())
            stop(std::string(sessionsText) + "|del Paciente: " + fullName());
        if (module().getLong(PAC3.FECHAAUTORIZACION) == 0)
            stop("No se ha hallado la fecha de la 1ra.diálisis del módulo del paciente: " + fullName() +
                 "  .... por favor especifíquela");
    }

    // Marked noreturn: in every caller, a failed check ends both the patient and the run.
    [[noreturn]] void stop(const std::string& text) {
        rt::beep();
        refuse(*frame_, text);
    }

    // Compares the module's authorisation date, taken as the first dialysis, with the billed
    // period.
    FirstDialysis firstDialysisNow() const {
        return firstDialysis(long(module().getLong(PAC3.FECHAAUTORIZACION)), frame_->vars().period);
    }

    // The prescribed sessions of the entry period, parsed from text; readFirstDialysis has already
    // refused a blank one.
    long prescribed() const { return long(rt::textToDecimal(module().getString(PAC3.SESIONESINGRESO)).toLong()); }

    // What the complement bills: 1 modules and transport, 2 modules, 3 transport, 4 nothing.
    bool billsModules() const { return !complement_ || oneOf(frame_->vars().opcionFacturar, {1, 2}); }
    bool billsTransport() const { return !complement_ || oneOf(frame_->vars().opcionFacturar, {1, 3}); }
    const char* prescribedText() const {
        return complement_ ? "Especifique el total de sesiones prescriptas para el periodo de ingreso a Diálisis "
                           : "Especifique el total de sesiones para el periodo de ingreso a Diálisis ";
    }
    // The complement pays a month's sessions at most.
    long paidSessions() const { return complement_ ? std::min<long>(sessions(), 13) : sessions(); }

    // Writes at most one dialysis line and one transport line for a patient active at the centre.
    // The amount starts as the module price and may be replaced by the acute amount, by a session
    // amount in the month of first dialysis, or by the user's choice for type 2.
    void active() {
        startLine();
        // With the same-sessions option set, the complement calls sessionsOfOriginal for the
        // original's first line before any amount is chosen.
        if (complement_ && frame_->vars().mismasSesionesOriginal == 1) {
            const RunVariables& v = frame_->vars();
            sessionsOfOriginal(v.coverage, v.centre, v.period, OriginalLine::First);
        }
        // Only original runs of non-acute type-2 patients go through the patient data check. Its
        // date questions go through CAMBIAFECHAS and read the new date back from the run
        // variables, and a Stop result aborts the transaction.
        if (!complement_ && !acute() && dialysis() == 2) {
            const auto askDate = [&](long period, long date, const std::string& who) {
                frame_->windows().CAMBIAFECHAS(frame_->vars(), period, date, who);
                return frame_->vars().nuevaFecha;
            };
            if (CONTROLDATOSPACIENTE(frame_->vars().period, askDate) == PatientCheck::Stop) frame_->ABORTATRANSACCION();
        }
        // moduleAmount runs even for acute patients, so coverage 5704's practice text may be set
        // here and then replaced by acuteAmount's.
        rt::Decimal amount = moduleAmount();
        if (acute()) {
            amount = acuteAmount();
        } else {
            readFirstDialysis(prescribedText());
            const FirstDialysis first = firstDialysisNow();
            if (first == FirstDialysis::After) return;  // not on dialysis yet: no line at all
            // Example: first dialysis within the month, with 8 sessions against 12 prescribed,
            // bills 8 session prices (the complement caps at 13); with 12 or more sessions the
            // module stays.
            if (first == FirstDialysis::Within && sessions() < prescribed()) amount = sessionAmount(paidSessions());
            // This question is asked even after the step above has chosen sessions; OPCIÓN B (the
            // Retry button) bills the line's sessions at the session price.
            if (dialysis() == 2 && sessions() < 13 &&
                ask("La cantidad de sesiones especificadas sobre el paciente: " + lineName() + "Asciende a: " +
                        std::to_string(sessions()) + "||Ud. desea facturar:||OPCIÓN A:  POR MÓDULO|OPCIÓN B:  POR SESIÓN",
                    "ATENCIÓN !!", ",,,OPCIÓN A,OPCIÓN B,,,", rt::ButtonAbort | rt::ButtonRetry,
                    rt::ButtonAbort) == rt::ButtonRetry)
                amount = sessionAmount(sessions());
        }
        // The complement's option decides which lines are written. The original also calls
        // transportLine for acute patients, where the module and distance are still checked but no
        // priced line is written.
        if (billsModules()) dialysisLine(amount);
        if (billsTransport() && !(complement_ && acute())) transportLine();
    }

    // A ticked patient who left: in a later month he is billed, in the billed month only
    // with the bill-exit-month mark; his billing mark is cleared only when he was billed.
    void dischargedOfComplement() {
        const long period = frame_->vars().period;
        const ExitValues e = readExitValues();
        // Without exit values the patient is not billed.
        if (!e.any()) return;
        // A discharge before the billed month bills nothing, one in the same month needs the
        // bill-exit-month mark, and one in a later month always bills; for example, the same month
        // with mark 0 is skipped.
        const int month = compareMonths(e.discharge, period);
        if (month < 0 || (month == 0 && e.mark == 0)) return;
        startLine();
        // Clears the practice text before pricing; only coverage 5704's paths set it again.
        line().set(FAC1.OTROTEXTO1, "");
        if (frame_->vars().mismasSesionesOriginal == 1)
            sessionsOfOriginal(frame_->vars().coverage, frame_->vars().centre, period, OriginalLine::First);
        // Counting the lines written lets the billing mark be cleared only when this patient
        // produced at least one line.
        const int linesBefore = frame_->linesWritten();
        rt::Decimal amount;
        if (acute()) {
            amount = acuteAmount();
        } else {
            readFirstDialysis(prescribedText());
            amount = moduleAmount();
            const bool within = firstDialysisNow() == FirstDialysis::Within;
            // In the discharge month the user picks module or session. In a later month, a first
            // dialysis inside the billed period with fewer sessions than prescribed bills
            // sessions; the comparison uses the patient record's SESIONES, while the amount uses
            // the line's.
            if (month == 0 && billsModules()) {
                amount = moduleOrSession();
            } else if (month > 0 && within && long(buf(PAC).getLong(PAC.SESIONES)) < prescribed()) {
                amount = sessionAmount(sessions());
            }
        }
        if (billsModules()) dialysisLine(amount);
        if (billsTransport() && !acute()) transportLine();
        if (frame_->linesWritten() > linesBefore) clearBillingMark(*frame_);
    }

    // The discharged patient's question: by module or by session (at most 13).
    rt::Decimal moduleOrSession() {
        // Retry, shown as SESIÓN, caps the line's sessions at 13 before pricing, so 15 sessions
        // bill as 13 session prices; any other answer takes the module amount.
        if (ask("El Paciente: " + lineName() + "|Se encuentra de BAJA||Desea facturar por MÓDULO o POR SESIÓN ?",
                "ATENCION !!", ",,,MODULO,SESIÓN,,,", rt::ButtonAbort | rt::ButtonRetry,
                rt::ButtonAbort) == rt::ButtonRetry) {
            line().set(FAC1.SESIONES, std::min<long>(sessions(), 13));
            return sessionAmount(sessions());
        }
        return moduleAmount();
    }

    // The original bills a discharged patient only with exit values, mark 1 and a discharge no
    // earlier than the period's first day. Acute patients and a first dialysis after the month get
    // no line; otherwise the user picks module or session, and a transport line follows.
    void discharged() {
        const ExitValues e = readExitValues();
        if (!e.any() || e.mark != 1 || e.discharge < frame_->vars().period) return;
        startLine();
        if (acute()) return;
        readFirstDialysis("Especifique el total de sesiones prescriptas para el periodo de ingreso a Diálisis ");
        if (firstDialysisNow() == FirstDialysis::After) return;
        dialysisLine(moduleOrSession());
        transportLine();
    }

    void dialysisLine(const rt::Decimal& amount) {
        // A line that bills nothing is not written.
        if (amount.sign() > 0) frame_->writeLine(amount, "Error al intentar actualizar Factura Cuerpo...");
        // Empties the practice text after each dialysis line, so the transport line that follows
        // starts without it.
        line().set(FAC1.OTROTEXTO1, "");
    }

    // Refuses the run when the module is missing or declares no positive distance, so every
    // patient who reaches this needs kms, even one whose transport is not priced. The key becomes
    // the distance as text, and AUX9 the distance itself.
    void transportLine() {
        if (readBillingModule())
            refuse(*frame_, "Error al localizar MODULO ESPECIAL DE FACTURACIÓN DEL PACIENTE: " + lineName() +
                                " .. EL PROCESO ABORTARÁ");
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        if (distance.sign() <= 0)
            refuse(*frame_, "NO SE HAN DECLARADO KMS. SOBRE EL PACIENTE: " + lineName() + " .. EL PROCESO ABORTARÁ");
        rt::Record& l = line();
        l.set(FAC1.CLAVE, distance.normalized().toString());
        l.set(FAC1.AUX9, distance);
        // A positive SESIONESTRASLADO replaces the line's sessions after a yes; a no aborts the
        // transaction.
        const long override = long(rt::textToDecimal(module().getString(PAC3.SESIONESTRASLADO)).toLong());
        if (override > 0) {
            if (ask("Se facturarán: " + rt::format(override, "@n2") + " sesiones sobre los traslados |del paciente: " +
                        lineName() + "||ESTÁ UD. DE ACUERDO ?",
                    "ATENCIÓN !!!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
                frame_->ABORTATRANSACCION();
            l.set(FAC1.SESIONES, override);
        }
        // No priced line is written for acute patients, for coverages without transport, or for
        // modules marked as having none; FACTURA keeps the value startLine gave it.
        if (acute() || !prices_.transport || module().getLong(PAC3.SINTRASLADO) != 0) return;
        l.set(FAC1.FACTURA, 3);
        // Dialysis type 1 counts once a month, and any other type counts sessions up to 13.
        // Example: 12.5 km, 10 sessions at 3 per km give 12.5 × 2 × 10 × 3 = 750.
        const long n = buf(PAC).getLong(PAC.TIPODIALISIS) == 1 ? 1 : std::min<long>(sessions(), 13);
        const rt::Decimal amount = distance.normalized() * rt::Decimal(2) * rt::Decimal(n) * prices_.perKm;
        // The declared distance is written whatever it bills (a km priced at 0).
        frame_->writeLine(amount.sign() < 0 ? rt::Decimal() : amount,
                          "Error al intentar agregar registro Factura Cuerpo (Extras)...");
    }

    // complement_ is fixed at construction; frame_, historical_, zone_ and prices_ are set by
    // billPatients and read by every patient step, and closeHeader reads historical_ as
    // billPatients left it.
    bool complement_;
    EngineSpec spec_;
    RunFrame* frame_ = nullptr;
    bool historical_ = false;
    bool zone_ = false;
    Prices prices_;
};

// Each registration builds a fresh engine under its run's name, passing false for the original and
// true for the complement.
const EngineRegistration original("FACTURATIPO9", [] { return std::make_unique<Type9>(false); });
const EngineRegistration complement("COMPLEMENTOTIPO9", [] { return std::make_unique<Type9>(true); });

}  // namespace
}  // namespace factura::type9
