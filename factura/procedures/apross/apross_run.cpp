/*
 * Carries out the steps of an APROSS billing run, one patient at a time. billPatients stores the
 * run frame that every other method reads, then hands each active or discharged patient to the
 * per-patient steps. Those steps load the coverage (MUT), the patient's billing module (PAC3) and
 * a price row (MOD) into shared record buffers. They pass those values to the pure pricing
 * functions of apross_prices and write the results into the current invoice line (FAC1), amount_
 * and priced_. Each read clears its buffer when nothing is found, so a later step never prices
 * with another patient's record. readCoverage and readPatientModule must come before readPrice,
 * currentPrices or moduleLine.
 */
#include "factura/procedures/apross/apross_run.h"

#include <algorithm>

#include "factura/procedures/apross/svi_control.h"
#include "factura/run/billing_rules.h"
#include "factura/run/centre_flags.h"
#include "factura/run/driver_steps.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/ctsvi.h"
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

namespace factura::apross {

namespace {

// The methods below work on the current record of each of these files through buf and rt::fileOf,
// so each read replaces what every later step sees.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
// AFC and ACF read the original presentation's lines and headers, apart from FAC1 and FAC, which
// hold this run's own line and header.
const rec::FacCueFile& AFC = rec::AliasFacCue();
const rec::FactCabFile& ACF = rec::AliasFactCab();
const rec::FactCabFile& FAC = rec::FactCab();
const rec::ModulosFile& MOD = rec::Modulos();
const rec::MutualesFile& MUT = rec::Mutuales();

// billPatients refuses a complement whose presentation lies outside 1 to 255, so 0 or 300 stop the
// run before any patient is billed.
constexpr int kMostPresentation = 255;  // FAC:PRESENTACION is a byte

std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }
// Coverage amounts are kept as reals; this turns one field of the current coverage record into a
// Decimal.
rt::Decimal mutMoney(rt::Fld f) { return money(buf(MUT).getReal(f)); }
bool blank(const std::string& s) { return rt::clip(s).empty(); }
// Parses text as a decimal and keeps the whole part, so a practice code "270312" gives 270312.
long numberOf(const std::string& text) { return long(rt::textToDecimal(text).toLong()); }

std::string sessionsIngresoMissing(const std::string& name) {
    return "Especifique el TOTAL(100%) de sesiones|para el periodo de ingreso a Diálisis |del Paciente: " + name +
           "|(MÓDULO ESPECIAL DE FACTURACIÓN)";
}

}  // namespace

// A complement run takes the complement spec and adds Complementos to the files of its
// transaction. purgesFindings decides whether billPatients empties the findings before billing.
AprossRun::AprossRun(Procedure run, const char* name, bool complement, bool purgesFindings)
    : spec_(complement ? EngineSpec::complementOf(name) : EngineSpec::original(name)),
      run_(run),
      purges_(purgesFindings) {
    spec_.onFailure = OnFailure::StopAndKeepWriting;
    spec_.handBack = HandBack::Notice;
    spec_.loginMessage = "Error al loguear tablas para facturar...";
    spec_.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
    // The findings belong to the run: emptied and written inside its transaction, so a
    // run rolled back leaves the centre's findings of the run before it.
    spec_.extraFiles = {&rec::Ctsvi()};
    if (complement) spec_.extraFiles.push_back(&rec::Complementos());
}

int AprossRun::coverage() const { return frame_->vars().coverage; }
long AprossRun::period() const { return frame_->vars().period; }
bool AprossRun::sameAsOriginal() const { return complement() && frame_->vars().mismasSesionesOriginal == 1; }
rt::Record& AprossRun::line() { return buf(FAC1); }
std::string AprossRun::name() const { return clipped(buf(FAC1).getString(FAC1.NOMBRE)); }
long AprossRun::sessions() const { return long(buf(FAC1).getLong(FAC1.SESIONES)); }
int AprossRun::dialysis() const { return int(buf(FAC1).getLong(FAC1.TIPODIALISIS)); }
int AprossRun::patientType() const { return int(buf(PAC).getLong(PAC.TIPOPACIENTE)); }

bool AprossRun::noModuleLine() const { return buf(PAC3).getLong(PAC3.SINMODULO) != 0; }
bool AprossRun::noTransportLine() const { return buf(PAC3).getLong(PAC3.SINTRASLADO) != 0; }

// Must be the first call of a run: frame_ is set here and every accessor below reads through it.
void AprossRun::billPatients(RunFrame& frame) {
    frame_ = &frame;
    const RunVariables& v = frame.vars();
    // Only complements check the presentation, because it becomes part of the complement's
    // invoice.
    if (complement() && (v.presentacion < 1 || v.presentacion > kMostPresentation))
        frame.fail("La presentación " + std::to_string(v.presentacion) +
                   " no cabe en la factura (1 a 255)|EL PROCESO ABORTARÁ.");
    if (purges_) purgeFindings(frame);
    // A centre without a row bills with a cleared one.
    auto& centres = rt::fileOf(rec::Centros());
    // The centre record is cleared, given only the code and read. A failed read clears it again,
    // so the flags read later come from no row at all rather than from a half-filled one.
    centres.rec().clear();
    centres.rec().set(rec::Centros().CODIGOCENTRO, v.centre);
    if (centres.get(rec::Centros().KeyCodigo) != 0) centres.rec().clear();
    rt::clearError();

    // A patient can take both paths: active() runs when active, then discharged() runs when
    // discharged. A discharged patient is billed only when the exit month is set and not before
    // the period (period 202403: exit 202402 is skipped, 202403 is billed), and, where
    // needsMonthMark holds, only when the month mark is 1.
    forEachPatient(frame, complement(), [&] {
        if (isActive(v.centre)) active();
        if (!isDischarged(v.centre)) return;
        const ExitValues exit = readExitValues();
        if (exit.month == 0 || exit.month < v.period) return;
        if (needsMonthMark() && exit.mark != 1) return;
        discharged(exit);
    });
}

// The coverage is read again at the close. When it is missing, the error is cleared before the
// failure so the message is the run's own; otherwise the header gets the capita at two decimals.
void AprossRun::closeHeader(RunFrame& frame) {
    if (readCoverage() != 0) {
        rt::clearError();
        frame.fail(finalCoverageMessage());
        return;
    }
    frame.header().rec().set(FAC.IMPORTECAPITA, mutMoney(MUT.IMPORTECAPITA).rescaled(2));
}

// Both conditions must hold: the centre's USAIMPORTE2 flag is 1 and the coverage has a nonzero
// second capita.
bool AprossRun::secondCapita() const {
    return centreFlag(frame_->vars().centre, rec::Centros().USAIMPORTE2) == 1 && buf(MUT).getReal(MUT.IMPORTECAPITA2) != 0;
}

// Resets the per-patient state. sesionesOriginal_ keeps the line's sessions as they stand now,
// before any later step rewrites SESIONES; IMPORTETRASLADOCAPITA prices with that count.
void AprossRun::startPatient(int kind) {
    frame_->startLine();
    // Nothing of the previous patient's module or price reaches this one's lines.
    rt::fileOf(PAC3).rec().clear();
    rt::fileOf(MOD).rec().clear();
    // The kind goes into OTRONUMAUX1; apply may later overwrite it with 3 for an acute line.
    line().set(FAC1.OTRONUMAUX1, kind);
    amount_ = rt::Decimal();
    priced_ = false;
    sesionesOriginal_ = sessions();
    sesionesFacturables_ = 0;
    sesionesTraslado_ = 0;
    moduloOriginal_.clear();
    claveOriginal_.clear();
}

// Asks only for a DPCA line (dialysis type 1) with more than one session. Only the CONTINUAR
// button (Ignore) goes on; Abort or any other close fails the run.
void AprossRun::dpcaQuestion() {
    if (dialysis() != 1 || sessions() <= 1) return;
    const int answer = ask("El tipo de Diálisis del Paciente: " + name() + "| es DPCA. La cantidad de " +
                               "sesiones declaradas son: " + std::to_string(sessions()) +
                               "|Solo se autoriza  1 (una) sesión para este tipo de prácticas.|UD DESEA:",
                           "ATENCIÓN !!", ",,,ABORTAR,,CONTINUAR,,", rt::ButtonAbort | rt::ButtonIgnore,
                           rt::ButtonAbort);
    if (answer != rt::ButtonIgnore) frame_->fail("El proceso abortará");
}

// The same condition as dpcaQuestion, but the run fails at once without asking.
void AprossRun::dpcaRefusal() {
    if (dialysis() != 1 || sessions() <= 1) return;
    frame_->fail("El tipo de Diálisis del Paciente: " + name() + " es DPCA|La cantidad de sesiones declaradas es de: " +
                 std::to_string(sessions()) +
                 "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias|El proceso abortará...");
}

// The Abort button is labelled MODULO and Retry SESIÓN. Any other close gives none, which
// moduleStep turns into a failure.
std::optional<Form> AprossRun::formQuestion() {
    const int answer = ask("EL PACIENTE: " + name() + "|con: " + std::to_string(sessions()) +
                               " sesiones prescriptas||FACTURA POR: |MODULO(27.01.03) ó SESIÓN(27.01.02)",
                           "ATENCIÓN  !!", ",,,MODULO,SESIÓN,,,", rt::ButtonAbort | rt::ButtonRetry, rt::ButtonAbort);
    if (answer == rt::ButtonAbort) return Form::Module;
    if (answer == rt::ButtonRetry) return Form::Session;
    return std::nullopt;
}

// ---- record reads --------------------------------------------------------------------

int AprossRun::readCoverage() {
    // Returns the storage result, 0 when found. On any other result MUT is cleared, so no earlier
    // coverage's amounts remain.
    auto& f = rt::fileOf(MUT);
    f.rec().clear();
    f.rec().set(MUT.CODIGO, coverage());
    const int rc = f.get(MUT.KeyCodigoMutual);
    if (rc != 0) f.rec().clear();
    return rc;
}

// The patient's billing module; a missing one leaves a cleared record, never the previous
// patient's.
bool AprossRun::readPatientModule() {
    // True when the module was found. On a miss the storage error is also cleared, so the caller's
    // own failure message is the one reported.
    if (!readBillingModule()) return true;
    rt::fileOf(PAC3).rec().clear();
    rt::clearError();
    return false;
}

// The price row of a module code for the patient's module type; a missing one leaves a
// cleared record, so no price of another patient is billed.
int AprossRun::readPrice(const std::string& code) {
    // The coverage and module type come from the patient's module record, so readPatientModule
    // must have succeeded first.
    const rt::Record& m = buf(PAC3);
    return readPriceOf(int(m.getLong(PAC3.CODIGOMUTUAL)), code, int(m.getLong(PAC3.TIPOMODULO)));
}

// The key is coverage, module code and module type together: the same code can carry a different
// price for each module type.
int AprossRun::readPriceOf(int coverage, const std::string& code, int type) {
    auto& f = rt::fileOf(MOD);
    f.rec().clear();
    f.rec().set(MOD.COBERTURA, coverage);
    f.rec().set(MOD.MODULO, code);
    f.rec().set(MOD.TIPO, type);
    const int rc = f.get(MOD.KeyCobModTipo);
    if (rc != 0) {
        f.rec().clear();
        rt::clearError();
    }
    return rc;
}

// When the original's sessions are billed again, the original's module code, emptied in
// startPatient, replaces the patient's current module.
std::string AprossRun::moduleCode() const {
    return sameAsOriginal() ? moduloOriginal_ : buf(PAC3).getString(PAC3.MODULO);
}

// FACTURA receives the module type, which originalLines later reads back as the original line's
// module type.
void AprossRun::stamp(const std::string& text1) {
    line().setFrom(FAC1.FACTURA, buf(PAC3), PAC3.TIPOMODULO);
    line().setFrom(FAC1.FECHAAUTORIZACION, buf(PAC3), PAC3.FECHAAUTORIZACION);
    line().set(FAC1.OTROTEXTO1, text1);
}

// ---- module and session lines --------------------------------------------------------

void AprossRun::MODULOPACIENTE() {
    // A missing coverage stops the step before the patient's coverage is even checked.
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return;
    }
    if (!oneOf(int(buf(PAC).getLong(PAC.CODIGOMUTUAL)), {52, 54, 7305})) return;
    const std::string patient = clipped(buf(PAC).getString(PAC.NOMBRE));
    if (!readPatientModule()) {
        frame_->fail("MODULO ESPECIAL DE FACTURACION DEL PACIENTE: ||" + patient + "|NO HALLADO ... ABORTANDO");
        return;
    }
    // Types 1 and 2 need a price row and are stamped with its module code; type 3 is stamped AGUDO
    // without a price; any other type leaves the line unstamped.
    if (patientType() == 1 || patientType() == 2) {
        if (const int rc = readPrice(moduleCode())) {
            frame_->fail("MODULO DE FACTURACIÓN DEL PACIENTE: " + patient + "||NO ESPECIFICADO.. ABORTANDO ", rc);
            return;
        }
        stamp(buf(MOD).getString(MOD.MODULO));
    } else if (patientType() == 3) {
        stamp("AGUDO");
    }
}

// Returns false only after a failure for a missing module or a missing price row; every other path
// returns true.
bool AprossRun::lookup52(Pricing pricing) {
    const std::string patient = clipped(buf(PAC).getString(PAC.NOMBRE));
    const bool typeThree = patientType() == 3;
    // On this path a missing module is not a failure: the line just stays unstamped.
    if (pricing == Pricing::ByModule && typeThree && complement()) {
        // The complements stamp an acute module line from the patient's module, unasked.
        if (readPatientModule()) {
            line().setFrom(FAC1.FACTURA, buf(PAC3), PAC3.TIPOMODULO);
            line().setFrom(FAC1.FECHAAUTORIZACION, buf(PAC3), PAC3.FECHAAUTORIZACION);
        }
        return true;
    }
    if (!readPatientModule()) {
        frame_->fail(moduleRecordMissing(run_, pricing, patient));
        // MOD is cleared as well, so moduleLine then carries no module price or practice.
        rt::fileOf(MOD).rec().clear();
        return false;
    }
    std::string code;
    if (patientType() == 1 || patientType() == 2) {
        code = moduleCode();
    } else if (typeThree) {
        // An acute patient billed by module gets AGUDO and no price row. By session or when
        // discharged, the price comes from module "K", or from the original's module when the same
        // sessions are billed again.
        if (pricing == Pricing::ByModule) {
            stamp("AGUDO");
            return true;
        }
        code = sameAsOriginal() ? moduloOriginal_ : "K";
    } else {
        return true;
    }
    if (const int rc = readPrice(code)) {
        frame_->fail("MODULO DE FACTURACIÓN DEL PACIENTE: " + patient + "||NO ESPECIFICADO.. ABORTANDO ", rc);
        return false;
    }
    stamp(typeThree ? std::string("AGUDO") : buf(MOD).getString(MOD.MODULO));
    return true;
}

// Reads MUT and MOD as they stand, so readCoverage and the price read must come first.
AcutePrices AprossRun::currentPrices() const {
    return {mutMoney(MUT.VALORSESIONAGUDO), mutMoney(MUT.VALORSESIONH), buf(MOD).getDecimal(MOD.IMPORTEMODULO)};
}

rt::Decimal AprossRun::coverageAmount(rt::Fld field) const { return mutMoney(field); }

// Copies the current records into a plain value for the pricing functions; nothing read later
// changes it.
ModuleLine AprossRun::moduleLine() const {
    ModuleLine l;
    l.patientType = patientType();
    l.module = buf(PAC3).getString(PAC3.MODULO);
    l.moduleType = int(buf(PAC3).getLong(PAC3.TIPOMODULO));
    l.sessions = sessions();
    l.capita = mutMoney(MUT.IMPORTECAPITA);
    l.prices = currentPrices();
    l.modulePractice = long(buf(MOD).getLong(MOD.PRACTICAMODULO));
    return l;
}

// An absent amount leaves amount_ and priced_ as they were, so an earlier price survives. An empty
// practice leaves CLAVE unchanged.
void AprossRun::apply(const LinePrice& price) {
    if (price.amount) {
        amount_ = *price.amount;
        priced_ = true;
    }
    if (!price.practice.empty()) line().set(FAC1.CLAVE, price.practice);
    if (price.acute) line().set(FAC1.OTRONUMAUX1, 3);
}

void AprossRun::IMPORTEPORSESION() {
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return;
    }
    // The module and price are looked up only for APROSS; other coverages price with whatever PAC3
    // and MOD already hold.
    if (apross()) lookup52(Pricing::BySession);
    apply(bySession(run_, moduleLine()));
    line().set(FAC1.OTRONUMAUX2, 2);
}

void AprossRun::IMPORTEPORMODULO() {
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return;
    }
    // The branch follows the patient's own coverage in PAC, not the run's coverage().
    const int own = int(buf(PAC).getLong(PAC.CODIGOMUTUAL));
    line().set(FAC1.OTRONUMAUX2, 2);
    if (own == 52 || own == 54) {
        lookup52(Pricing::ByModule);
        apply(byModule(run_, moduleLine()));
        return;
    }
    // Every coverage but 52 and 54 starts from the capita; for 7305, capita7305 then replaces it
    // with the module line's price.
    amount_ = mutMoney(MUT.IMPORTECAPITA);
    priced_ = true;
    if (own == 7305) capita7305();
}

// A missing date fails and checks nothing else. A late date only warns. In the admission month,
// any answer but Yes fails with an empty message. late and admissionMonth can both hold, giving
// the warning and then the question.
void AprossRun::authorise(const Authorisation& a, bool transportWording, std::string_view questionEnd) {
    if (a.missing) {
        frame_->fail(std::string("No se ha hallado la fecha a partir de la cual") + (transportWording ? "|" : " |") +
                     "se autoriza a facturar al paciente: |" + name() +
                     "|Por favor especifíquela accediendo al |MODULO ESPECIAL DE FACTURACIÓN");
        return;
    }
    if (a.late)
        rt::message("La fecha de autorización  para facturar del paciente: " + name() +
                    (transportWording ? "|ES SUPERIOR" : "|es superior") + " al periodo que desea facturar...");
    if (a.admissionMonth &&
        ask(admissionQuestion(name(), questionEnd), "ATENCIÓN!", ",Sí,,,,,,", rt::ButtonYes | rt::ButtonNo,
            rt::ButtonYes) != rt::ButtonYes)
        frame_->fail({});
}

// The price row of a 7305 patient's module, stamped into the line; none when missing.
std::optional<rt::Decimal> AprossRun::capitaPrice() {
    // Fails with a coverage-style message when the price row is missing. Otherwise it stamps the
    // module, sets CLAVE to the module's practice number and returns the module's price.
    const rt::Record& m = buf(PAC3);
    if (const int rc = readPrice(m.getString(PAC3.MODULO))) {
        frame_->fail("Error al localizar importe de Capita.(1)..", rc);
        return std::nullopt;
    }
    stamp(m.getString(PAC3.MODULO));
    line().set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.PRACTICAMODULO)));
    // A blank SESIONESINGRESO fails the run for coverage 7305, but the price is still returned.
    if (coverage() == 7305 && blank(m.getString(PAC3.SESIONESINGRESO))) frame_->fail(sessionsIngresoMissing(name()));
    return buf(MOD).getDecimal(MOD.IMPORTEMODULO);
}

// The module line of coverage 7305: the capita, or the module's price for DPCA and DPA,
// after the authorisation date is checked against the period.
void AprossRun::capita7305() {
    const Differences& d = differences(run_);
    // priced_ is turned off here, undoing the capita IMPORTEPORMODULO had just set.
    if (!readPatientModule()) {
        frame_->fail("No se ha hallado el módulo del paciente: " + name() +
                     "  .... por favor especifíquelo (MODULO ESPECIAL DE FACTURACIÓN)");
        priced_ = false;
        return;
    }
    const rt::Record& m = buf(PAC3);
    CapitaLine in;
    in.dialysisType = dialysis();
    in.moduleType = int(m.getLong(PAC3.TIPOMODULO));
    in.sessions = sessions();
    in.capita = mutMoney(MUT.IMPORTECAPITA);
    in.sessionValue = mutMoney(MUT.VALORSESIONH);
    in.perSession = m.getDecimal(PAC3.PORSESION) == rt::Decimal(1);
    in.modulePrice = capitaPrice();
    // The authorisation is checked only when a price row exists; capitaLine still runs without
    // one, and the line counts as priced either way.
    if (in.modulePrice) {
        in.authorisation = moduleAuthorisation(long(m.getLong(PAC3.FECHAAUTORIZACION)), period());
        authorise(in.authorisation, false, d.moduleQuestionEnd);
    }
    const CapitaLinePrice p = capitaLine(run_, in);
    amount_ = p.amount;
    priced_ = true;
    // IMPORTEENTERO is written only when capitaLine returns a whole amount, so an absent one
    // leaves the field as it was.
    if (p.wholeAmount) line().set(FAC1.IMPORTEENTERO, *p.wholeAmount);
}

void AprossRun::IMPORTEEGRESADO(long sessionsOnLeaving) {
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return;
    }
    lookup52(Pricing::Discharged);
    DischargedLine in;
    in.line = moduleLine();
    in.dialysisType = dialysis();
    in.sessionsOnLeaving = sessionsOnLeaving;
    // The question is asked only when dischargedFormChoice returns Ask. An unanswered question
    // fails the run, yet dischargedLine still runs with no form.
    const FormChoice choice = dischargedFormChoice(in.dialysisType, in.line.patientType);
    if (choice == FormChoice::Ask) {
        const int answer = ask(dischargedFormQuestion(name(), sessions()), "ATENCIÓN  !!", ",,,MODULO,SESIÓN,,,",
                               rt::ButtonAbort | rt::ButtonRetry, rt::ButtonAbort);
        if (answer == rt::ButtonAbort) in.form = Form::Module;
        if (answer == rt::ButtonRetry) in.form = Form::Session;
        if (!in.form) frame_->fail(formNotChosen(run_, name()));
    }
    const DischargedPrice p = dischargedLine(run_, in);
    line().set(FAC1.OTRONUMAUX2, 2);
    apply(p.price);
    if (p.form) line().set(FAC1.FORMAFACTURACION, int(*p.form));
    // A DPCA patient whose module has no price of its own would go out at whatever amount
    // the line held: refused instead.
    if (!p.price.amount && in.dialysisType == 1)
        frame_->fail("NO SE HA PODIDO DETERMINAR EL IMPORTE DEL PACIENTE (de baja, DPCA): " + name() +
                     "|Especifique su módulo (1, 2 ó 3) en el MODULO ESPECIAL DE FACTURACIÓN ... ABORTANDO");
}

void AprossRun::CAPITAEGRESADO(const ExitValues& exit) {
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return;
    }
    line().set(FAC1.OTRONUMAUX2, 2);
    // Patients of 7305 and 7316 are priced here; for any other coverage only OTRONUMAUX2 is set.
    if (!oneOf(int(buf(PAC).getLong(PAC.CODIGOMUTUAL)), {7305, 7316})) return;
    if (!readPatientModule()) {
        frame_->fail("No se ha hallado el módulo del paciente: " + name() +
                     "  .... por favor especifíquelo (MODULO ESPECIAL DE FACTURACIÓN)");
        return;
    }
    const rt::Record& m = buf(PAC3);
    DischargedCapita in;
    // The dialysis type here comes from the patient record, not from the line as in capita7305.
    in.dialysisType = int(buf(PAC).getLong(PAC.TIPODIALISIS));
    in.dischargeDay = rt::dayOf(exit.discharge);
    // compareMonths gives 0 for the same month as the period and 1 for a later one, the values
    // dischargedCapita expects.
    in.dischargeVsPeriod = compareMonths(exit.month, period());
    in.sessions = sessions();
    in.capita = mutMoney(MUT.IMPORTECAPITA);
    in.sessionValue = mutMoney(MUT.VALORSESIONH);
    in.perSession = m.getDecimal(PAC3.PORSESION) == rt::Decimal(1);
    in.modulePrice = capitaPrice();
    if (in.modulePrice) {
        const Authorisation a = moduleAuthorisation(long(m.getLong(PAC3.FECHAAUTORIZACION)), period());
        authorise(a, false, differences(run_).capitaQuestionEnd);
        in.late = a.late;
    }
    // When dischargedCapita finds nothing to price, amount_ and priced_ keep whatever earlier
    // steps left.
    if (const auto amount = dischargedCapita(in)) {
        amount_ = *amount;
        priced_ = true;
    }
}

void AprossRun::moduleStep(const char* beforeName) {
    if (noModuleLine()) return;
    // A DPCA line is always billed by module with form 1. An APROSS acute patient (type 3) goes by
    // session with form 2 without asking; other APROSS patients are asked. Any other coverage is
    // billed by module and FORMAFACTURACION is left alone.
    if (dialysis() == 1) {
        IMPORTEPORMODULO();
        line().set(FAC1.FORMAFACTURACION, 1);
    } else if (apross()) {
        if (patientType() == 3) {
            IMPORTEPORSESION();
            line().set(FAC1.FORMAFACTURACION, 2);
            return;
        }
        const auto form = formQuestion();
        if (form == Form::Module) {
            IMPORTEPORMODULO();
            line().set(FAC1.FORMAFACTURACION, 1);
        } else if (form == Form::Session) {
            IMPORTEPORSESION();
            line().set(FAC1.FORMAFACTURACION, 2);
        } else {
            // beforeName is put in front of the patient's name in the message; a null gives
            // nothing.
            frame_->fail("NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: " +
                         std::string(beforeName ? beforeName : "") + name() + " ABORTANDO");
        }
    } else {
        IMPORTEPORMODULO();
    }
}

void AprossRun::dischargedAmount(const ExitValues& exit, long sessionsOnLeaving) {
    // APROSS patients go by module or session, 7305 by its capita rules, and every other coverage
    // takes the capita.
    if (apross())
        IMPORTEEGRESADO(sessionsOnLeaving);
    else if (coverage() == 7305)
        CAPITAEGRESADO(exit);
    else
        IMPORTEPORMODULO();
}

// ---- transport -----------------------------------------------------------------------

void AprossRun::missingModuleQuestion() {
    // The warning is always shown. Only an explicit No fails the run; any other close carries on
    // with the 0 amount.
    rt::message("EL PACIENTE: " + name() + " POSEE UN MODULO INEXISTENTE || NO SE INCLUIRÁ EN LA FACTURACIÓN");
    if (ask("¿DESEA CONTINUAR FACTURANDO?", "", ",Si,,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) ==
        rt::ButtonNo)
        frame_->fail({});
}

rt::Decimal AprossRun::IMPORTETRASLADOCAPITA() {
    const rt::Record& m = buf(PAC3);
    // Prices with the sessions kept by startPatient and with the transport value of the MOD row
    // read by capitaPrice.
    const CapitaTransport t = capitaTransport(m.getString(PAC3.MODULO), m.getDecimal(PAC3.DISTANCIA), sessions(),
                                              sesionesOriginal_, buf(MOD).getDecimal(MOD.VALORTRASLADO));
    if (t.missingModule) missingModuleQuestion();
    return t.amount;
}

rt::Decimal AprossRun::CAPITAYTRASLADO() {
    if (const int rc = readCoverage()) {
        frame_->fail("Error de localización importe de Capita...", rc);
        return {};
    }
    line().set(FAC1.OTRONUMAUX2, 2);
    // The distance is cleared first where the run's variant says so. A failure before the module
    // is read then leaves 0 instead of an earlier patient's distance.
    if (differences(run_).capitaTransportClearsDistance) line().set(FAC1.AUX9, rt::Decimal());
    if (!readPatientModule()) {
        frame_->fail("No se ha hallado el módulo del paciente: " + name() +
                     "  .... por favor especifíquelo (MODULO ESPECIAL DE FACTURACIÓN)");
        return {};
    }
    const rt::Record& m = buf(PAC3);
    line().set(FAC1.AUX9, m.getDecimal(PAC3.DISTANCIA));
    if (!capitaPrice()) return {};
    const Authorisation a = moduleAuthorisation(long(m.getLong(PAC3.FECHAAUTORIZACION)), period());
    // Only a missing date stops the step. The admission-month question is never asked on this
    // line.
    if (a.missing) {
        authorise(a, false, {});
        return {};
    }
    rt::Decimal amount;
    const int type = dialysis();
    // Type 2 is priced directly. Types 1 and 5 are checked against the module first, and a misfit
    // fails but is still priced. Any other type gives 0.
    if (type == 2) {
        amount = IMPORTETRASLADOCAPITA();
    } else if (type == 1 || type == 5) {
        if (!moduleFitsDialysis(run_, type, m.getString(PAC3.MODULO))) frame_->fail(moduleMisfit(run_, type, name()));
        amount = IMPORTETRASLADOCAPITA();
    }
    // Unlike the module line, a late authorisation here both warns and bills nothing (amount 0).
    if (a.late) {
        rt::message("La fecha de autorización  para facturar del paciente: " + name() +
                    "|es superior al periodo que desea facturar...");
        amount = rt::Decimal();
    }
    return amount;
}

rt::Decimal AprossRun::IMPORTETRASLADO() {
    // An acute line returns 0 and touches no field.
    if (int(line().getLong(FAC1.TIPOPACIENTE)) == 3) return {};
    const Differences& d = differences(run_);
    // With the cap, 15 sessions count as 13. For module types 1 and 2 the transport count replaces
    // this value below.
    sesionesFacturables_ = d.sessionsCappedAt13 ? std::min(sessions(), 13L) : sessions();
    rt::Decimal amount;
    if (!readPatientModule()) {
        frame_->fail("El Paciente: " + name() + " carece de Módulo de Facturación|Agrégueselo y refacture");
    } else if (patientType() == 1 || patientType() == 2) {
        const rt::Record& m = buf(PAC3);
        TransportCount count;
        count.lineSessions = sessions();
        const std::string countText = m.getString(PAC3.SESIONESTRASLADO);
        count.countText = countText;
        count.extraPractice = m.getLong(PAC3.PRACTICAEXTRA) == 1;
        count.extraPeriod = long(m.getDecimal(PAC3.PERIODOEXTRA).toLong());
        count.extraCount = m.getDecimal(PAC3.SESIONESTRASLADOEXTRA);
        count.period = period();
        const rt::Decimal transports = transportCount(run_, count);
        sesionesFacturables_ = long(transports.toLong());
        if (const int rc = readPrice(moduleCode())) {
            frame_->fail("MODULO DE FACTURACIÓN DEL PACIENTE: " + clipped(buf(PAC).getString(PAC.NOMBRE)) +
                             "||NO ESPECIFICADO.. ABORTANDO ",
                         rc);
        } else {
            std::optional<rt::Decimal> again;
            // sesionesTraslado_ is zeroed in startPatient, so again counts the original's
            // transports plus the patient's additional sessions.
            if (sameAsOriginal())
                again = rt::Decimal(sesionesTraslado_) + rt::Decimal(long(m.getLong(PAC3.SESIONESADICIONALES)));
            const std::string code = buf(MOD).getString(MOD.MODULO);
            // The dialysis type passed here is the patient record's, not the line's.
            const Transport t = transportByCode(code, transports, buf(MOD).getDecimal(MOD.VALORTRASLADO),
                                                m.getDecimal(PAC3.DISTANCIA), int(buf(PAC).getLong(PAC.TIPODIALISIS)),
                                                again);
            amount = t.amount;
            // The joined type stays on this patient's later lines too.
            if (t.dialysisType) line().set(FAC1.TIPODIALISIS, *t.dialysisType);
            line().setFrom(FAC1.FECHAAUTORIZACION, m, PAC3.FECHAAUTORIZACION);
            line().set(FAC1.OTROTEXTO1, code);
        }
    }
    // Runs on every path after the acute check. After a missing module it copies the cleared PAC3
    // record's type.
    line().setFrom(FAC1.FACTURA, buf(PAC3), PAC3.TIPOMODULO);
    return amount;
}

rt::Decimal AprossRun::TRASLADOCAPITAPACIENTE() {
    const Differences& d = differences(run_);
    // Cleared only for the variants that also write the distance below. The others leave AUX9 as
    // it was.
    if (d.transportOnlySetsDistance) line().set(FAC1.AUX9, rt::Decimal());
    if (readCoverage() != 0) {
        // The storage error is cleared so only the run's own message is reported.
        rt::clearError();
        frame_->fail("Error al localizar cobertura .. abortando");
        return {};
    }
    line().set(FAC1.OTRONUMAUX2, 2);
    if (!readPatientModule()) {
        frame_->fail("Error al localizar MODULO del paciente .... abortando");
        return {};
    }
    const rt::Record& m = buf(PAC3);
    if (d.transportOnlySetsDistance) line().set(FAC1.AUX9, m.getDecimal(PAC3.DISTANCIA));
    if (const int rc = readPrice(m.getString(PAC3.MODULO))) {
        frame_->fail("Error al localizar importe de Capita.(1)..", rc);
        return {};
    }
    stamp(m.getString(PAC3.MODULO));
    // A blank SESIONESINGRESO fails the run, but the line is still priced.
    if (blank(m.getString(PAC3.SESIONESINGRESO))) frame_->fail(sessionsIngresoMissing(name()));
    // Under the transport rule a date after the period's first day is both late and the admission
    // month, so the user is warned, then asked, and transportOnly receives late.
    const Authorisation a = transportAuthorisation(long(m.getLong(PAC3.FECHAAUTORIZACION)), period());
    authorise(a, true, d.capitaQuestionEnd);
    const CapitaTransport t = transportOnly(m.getString(PAC3.MODULO), m.getDecimal(PAC3.DISTANCIA), sessions(),
                                            buf(MOD).getDecimal(MOD.VALORTRASLADO), a.late);
    if (t.missingModule) missingModuleQuestion();
    return t.amount;
}

void AprossRun::transportFields(const rt::Decimal& amount, bool withPractice) {
    line().set(FAC1.OTRONUMAUX1, 2);
    line().set(FAC1.OTRONUMAUX2, 2);
    // The line's amount field takes a double, so the Decimal is converted on the way in.
    line().set(FAC1.IMPORTE, amount.toDouble());
    // Only when asked does CLAVE take the transport practice of the current MOD row.
    if (withPractice) line().set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.PRACTICATRASLADO)));
}

std::optional<long> AprossRun::countedTransports() const {
    // "12" gives 12. A count of 0 or less gives none.
    const long n = numberOf(buf(PAC3).getString(PAC3.SESIONESTRASLADO));
    return n > 0 ? std::optional<long>(n) : std::nullopt;
}

// ---- the extra practice line ---------------------------------------------------------

void AprossRun::extraLine() {
    // The step needs all three: an APROSS run, the patient's module, and an extra practice set for
    // this very period.
    if (!apross()) return;
    // Read again: the patient's earlier steps may have left no module, or another's.
    if (!readPatientModule()) return;
    const rt::Record& m = buf(PAC3);
    if (m.getLong(PAC3.PRACTICAEXTRA) != 1 || m.getDecimal(PAC3.PERIODOEXTRA).toLong() != period()) return;
    line().setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
    const long n = long(m.getDecimal(PAC3.SESIONESEXTRA).toLong());
    // SESIONES is overwritten before the range check, so a count outside 1 to 15 still leaves it
    // on the line even though no line is written.
    line().set(FAC1.SESIONES, n);
    std::array<rt::Decimal, 15> amounts;
    // IMPORTESESION is indexed from 1, so slot 0 of the array holds the first session's amount.
    for (int i = 0; i < 15; ++i) amounts[size_t(i)] = m.getDecimal(PAC3.IMPORTESESION.at(i + 1));
    // A count outside 1 to 15 has nothing to bill: no line rather than a line of 0.
    const auto detail = sessionDetail(amounts, n);
    if (!detail) return;
    line().set(FAC1.OTROTEXTO2, detail->text);
    // The practice code and kind are fixed for every extra line; the amount written is the sum
    // sessionDetail returns.
    line().set(FAC1.CLAVE, "270320");
    line().set(FAC1.OTRONUMAUX1, 46);
    frame_->writeLine(detail->amount, "Error al intentar actualizar Factura Cuerpo...");
}

// ---- the original presentation read back ---------------------------------------------

std::vector<AprossRun::OriginalLine> AprossRun::originalLines() {
    // Works in two passes. The scan only collects each line and its invoice code; the headers are
    // checked once the scan is done. Lines keep their scan order.
    std::vector<OriginalLine> out;
    std::vector<OriginalLine> candidates;
    std::vector<long> codes;
    forEachOriginalLine(coverage(), frame_->vars().centre, period(), [&](const rt::Record& r) {
        OriginalLine l;
        l.clave = r.getString(AFC.CLAVE);
        l.sessions = long(r.getLong(AFC.SESIONES));
        l.text1 = r.getString(AFC.OTROTEXTO1);
        l.text2 = r.getString(AFC.OTROTEXTO2);
        const long practice = numberOf(l.clave);
        // Practices 270310 to 270319 mark a transport line.
        l.transport = practice >= 270310 && practice <= 270319;
        // Only the low byte of OTRONUMAUX1 is kept as the line's kind.
        l.kind = int(r.getLong(AFC.OTRONUMAUX1) & 0xFF);
        // FACTURA holds the module type that stamp wrote when the original was billed.
        l.moduleType = int(r.getLong(AFC.FACTURA));
        candidates.push_back(std::move(l));
        codes.push_back(long(r.getLong(AFC.CODIGO)));
        return true;
    });
    rt::clearError();
    // Only the lines of an invoice in force: a line left by an annulled or deleted
    // original would bill sessions the insurer never received.
    auto& headers = rt::fileOf(ACF);
    for (size_t i = 0; i < candidates.size(); ++i) {
        headers.rec().clear();
        headers.rec().set(ACF.CODIGO, codes[i]);
        // A header is in force only when it is found, its ESTADO is 1 and it belongs to this run's
        // centre.
        const bool inForce = headers.get(ACF.KeyCodigoRelation) == 0 && headers.rec().getLong(ACF.ESTADO) == 1 &&
                             headers.rec().getLong(ACF.CENTRO) == frame_->vars().centre;
        rt::clearError();
        if (inForce) out.push_back(std::move(candidates[i]));
    }
    return out;
}

}  // namespace factura::apross
