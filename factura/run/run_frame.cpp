/*
 * Drives one billing run for an engine. RunFrame::run resets its working values and opens the
 * logged files inside one unit of work, guarded against other writes. It then takes the invoice
 * number, locates the coverage and fills the header, lets the engine bill its patients, and
 * closes, adds and commits the header before handing the result back. Lines and other writes go
 * through writeLine and write, which count lines, add up amounts and register each patient once.
 * Every failure passes through fail, whose effect depends on the spec's OnFailure: EndAtOnce ends
 * the run on the spot, while StopAndGoOn marks it stopped, and writing() then turns later writes
 * into no-ops.
 */
#include "factura/run/run_frame.h"

#include "factura/run/count_checks.h"
#include "factura/run/numbering.h"
#include "factura/run/run_routines.h"
#include "factura/run/run_windows.h"
#include "records/actual.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/storage/write_guard.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura {

namespace {
// Names the operation for write-failure messages. The text after the switch covers a value outside
// the three enumerators.
const char* operationName(Write op) {
    switch (op) {
    case Write::Add: return "add";
    case Write::Put: return "put";
    case Write::Erase: return "delete";
    }
    return "write";
}
}  // namespace

EngineSpec EngineSpec::original(std::string name) {
    EngineSpec s;
    s.name = std::move(name);
    return s;
}

// A complement differs only by this flag, which picks the presentation in openHeader and the
// default failure texts.
EngineSpec EngineSpec::complementOf(std::string name) {
    EngineSpec s;
    s.name = std::move(name);
    s.complement = true;
    return s;
}

// The engine's own login message wins. An empty one falls back to the wording of the engine's
// kind. headerText follows the same rule.
std::string EngineSpec::loginText() const {
    if (!loginMessage.empty()) return loginMessage;
    return complement ? "Error al intentar loguear tablas para facturar Complemento..."
                      : "Error al intentar loguear tablas para facturar...";
}

std::string EngineSpec::headerText() const {
    if (!headerMessage.empty()) return headerMessage;
    return complement ? "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR"
                      : "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...";
}

// A count of 3 gives "Periodo <period as @d14> - 3 Afiliados". Counts of 1 and 0 take the singular
// "Afiliado".
std::string invoiceConcept(long period, int count) {
    return "Periodo " + rt::format(period, "@d14") + " - " + std::to_string(count) +
           (count > 1 ? " Afiliados" : " Afiliado");
}

// Without windows, the plain run windows are used, so windows_ is never null.
RunFrame::RunFrame(RunVariables& vars, RunWindows* windows)
    : vars_(vars), windows_(windows ? windows : &plainRunWindows()) {}

RunFrame::~RunFrame() = default;

rt::DataFile& RunFrame::header() { return rt::fileOf(rec::FactCab()); }
rt::DataFile& RunFrame::lines() { return rt::fileOf(rec::FacCue()); }

void RunFrame::run(Engine& engine) {
    // 1. Working values.
    spec_ = &engine.spec();
    // Every working value is reset so nothing of an earlier run carries over. With
    // sessionsRefused_ cleared, the first refused count is shown again.
    patients_.clear();
    sessionsRefused_.reset();
    counted_ = 0;
    countOverride_ = -1;
    lines_ = 0;
    lineWritten_ = false;
    stopped_ = false;
    total_ = rt::Decimal();
    number_ = 0;
    code_ = 0;
    const bool type7 = spec_->handBack == HandBack::Type7Invoice;
    // Starting at 0 means a failed numbering hands back 0 rather than an earlier run's code.
    if (type7) vars_.codigoFacturaTipo7 = 0;

    // 2. The run's files, open for it, and its one transaction.
    std::vector<const rt::FileDef*> logged = {&rec::FactCab(),   &rec::AliasFactCab(),
                                              &rec::FacCue(),    spec_->patients ? spec_->patients : &rec::Pacientes(),
                                              &rec::PacUnicos(), &rec::Numerador()};
    // The spec's extra files join the unit. Mutuales and Actual are opened but stay out of files,
    // so neither the unit nor the guard covers them.
    logged.insert(logged.end(), spec_->extraFiles.begin(), spec_->extraFiles.end());
    sh::OpenFiles open;
    std::vector<rt::DataFile*> files;
    for (const rt::FileDef* def : logged) files.push_back(&open.take(rt::fileOf(*def)));
    open.take(rt::fileOf(rec::Mutuales()));
    open.take(rt::fileOf(rec::Actual()));
    rt::UnitOfWork unit;
    // Without a transaction nothing written could be undone: whatever its style, the run
    // ends here, before its first question or write.
    if (const int rc = unit.start(vars_.filesWait, files)) failedStep(spec_->loginText(), rc);
    // Every write of the run goes into its unit: any other is refused (and fails a test).
    rt::WriteGuard guard(unit, files, spec_->name);

    // 3, 4. Period, number and coverage.
    vars_.period = rt::date(rt::yearOf(vars_.period), rt::monthOf(vars_.period), 1);
    // On failure, an EndAtOnce engine shows the message and ends with the Numerador add error. Any
    // other engine goes through fail, which marks the run stopped, and number and code stay 0. The
    // period above was moved to the first of its month (17 May becomes 1 May), the value the
    // header and lines store.
    const Numbered n = NUMERADORFACTURAS(vars_.centre);
    if (n.ok) {
        number_ = n.number;
        code_ = n.code;
    } else if (spec_->onFailure == OnFailure::EndAtOnce) {
        rt::message(n.message);
        endRun(n.error, "Numerador", "add");
    } else {
        fail(n.message);
    }
    if (type7) vars_.codigoFacturaTipo7 = code_;
    // This must come before openHeader, which reads TIPOFACTURACION from the coverage row that
    // this call leaves in Mutuales' buffer.
    LOCALIZACOBERTURA();

    // 5, 6. The header.
    openHeader();
    // 7. The engine's patients.
    engine.billPatients(*this);
    // 8. Count, total and concept, then the engine's own fields.
    closeHeader(engine);
    // 9. The header stands whenever lines or counted patients do, so that no line is left
    // without it.
    addHeader(engine);

    // 10, 11. A run that stopped leaves nothing: its messages were shown on the way.
    if (stopped_) ABORTATRANSACCION();
    // A failed commit goes to failedStep with the commit's return code. The guard is disarmed only
    // after a successful commit. Above it, a stopped run rolls back in every style, even when it
    // wrote a header.
    if (const int rc = unit.commit()) failedStep("Error al confirmar la facturación ... ", rc);
    guard.disarm();
    switch (spec_->handBack) {
    case HandBack::NoticeWhenBilled:
        // NoticeWhenBilled shows its window only when addHeader set facturaGenerada.
        if (vars_.facturaGenerada == 1) windows_->WINCOMPGENERADO();
        break;
    case HandBack::Notice: windows_->WINCOMPGENERADO(); break;
    case HandBack::Type7Invoice:
        vars_.codigoFactura = vars_.codigoFacturaTipo7;
        windows_->WINFACTURAGENERADO();
        break;
    }
}

void RunFrame::openHeader() {
    const auto& FAC = rec::FactCab();
    const auto& MUT = rec::Mutuales();
    auto& h = header();
    // The header comes from the frame's number and code, the run's centre, period and coverage,
    // and Mutuales' buffer. A complement takes its presentation from the run variables; an
    // original takes the spec's fixed one.
    h.rec().clear();
    h.rec().set(FAC.TIPOFACTURACION, rt::fileOf(MUT).rec().getLong(MUT.TIPOFACTURACION));
    h.rec().set(FAC.NUMERO, number_);
    h.rec().set(FAC.CODIGO, code_);
    h.rec().set(FAC.CENTRO, vars_.centre);
    h.rec().set(FAC.PERIODO, vars_.period);
    h.rec().set(FAC.COBERTURA, vars_.coverage);
    h.rec().set(FAC.GENERADA, 1);
    h.rec().set(FAC.ESTADO, 1);
    h.rec().set(FAC.ENVIADO, 1);
    h.rec().set(FAC.PRESENTACION, spec_->complement ? vars_.presentacion : spec_->presentation);
    h.rec().set(FAC.ACTUALIZACION, double(ULTIMAACTUALIZACION()));
}

void RunFrame::closeHeader(Engine& engine) {
    const auto& FAC = rec::FactCab();
    auto& h = header();
    h.rec().set(FAC.TOTALCAPITAS, rt::Decimal::fromUnits(count(), 0));
    h.rec().set(FAC.TOTAL, total_.toDouble());
    h.rec().set(FAC.CONCEPTO, invoiceConcept(vars_.period, count()));
    // The engine's closeHeader runs after the count, total and concept are set, so it can
    // overwrite them.
    engine.closeHeader(*this);
}

void RunFrame::addHeader(Engine& engine) {
    // facturaGenerada is cleared first, so every early return hands back that no invoice was
    // added.
    vars_.facturaGenerada = 0;
    if (spec_->handBack == HandBack::Type7Invoice) vars_.totalPacientesFacturados = 0;
    // An engine's stoppedMessage replaces every other outcome of a stopped run, and nothing is
    // added.
    if (stopped_ && !spec_->stoppedMessage.empty()) {
        rt::message(spec_->stoppedMessage);
        return;
    }
    if (lines_ == 0 && count() == 0) {
        rt::message(stopped_ ? kRunStoppedUnbilled : "SIN AFILIADOS PARA FACTURAR");
        return;
    }
    // A run stopped before its first line has nothing the header could stand for.
    if (stopped_ && spec_->onFailure == OnFailure::StopAndGoOn && lines_ == 0) return;
    // A counter is taken only when the spec asks for one. A result of -1 (run no longer writing,
    // or numbering failed) leaves the voucher out.
    if (spec_->voucherCounter) {
        const long n = NUMERADORCOBERTURA();
        if (n >= 0) engine.voucher(*this, n);
    }
    const auto& FAC = rec::FactCab();
    auto& h = header();
    h.rec().set(FAC.BY1, 0);
    // With headerFailureNamesFile, and outside EndAtOnce, the text, the error number and the table
    // name go through fail. Otherwise failWrite decides by the engine's style.
    if (const int rc = h.add()) {
        if (spec_->headerFailureNamesFile && spec_->onFailure != OnFailure::EndAtOnce)
            fail(spec_->headerText() + std::to_string(rc) + " Error en TABLA: " + std::string(h.name()));
        else
            failWrite(spec_->headerText(), rc, h.name(), "add");
        return;
    }
    // addedInvoice records the code only after a successful add.
    vars_.facturaGenerada = 1;
    vars_.addedInvoice = code_;
    if (spec_->handBack == HandBack::Type7Invoice) vars_.totalPacientesFacturados = count();
}

// Only a stopped StopAndGoOn run stops writing.
bool RunFrame::writing() const { return !(stopped_ && spec_->onFailure == OnFailure::StopAndGoOn); }

void RunFrame::startLine() {
    const auto& PAC = rec::Pacientes();
    const auto& FAC1 = rec::FacCue();
    const rt::Record& p = rt::fileOf(PAC).rec();
    // The line is built from Pacientes' buffer and the header's presentation, so openHeader must
    // have run first. lineWritten_ is cleared here for AGREGAPACUNICO2.
    rt::Record& l = lines().rec();
    lineWritten_ = false;
    l.clear();
    l.set(FAC1.CODIGO, code_);
    l.set(FAC1.CENTRO, vars_.centre);
    l.set(FAC1.CODIGOMUTUAL, vars_.coverage);
    l.setFrom(FAC1.CODIGOAFILIADO, p, PAC.NROAFILIADO);
    l.setFrom(FAC1.LETRA, p, PAC.LETRA);
    l.setFrom(FAC1.CUIT, p, PAC.CUIT);
    l.setFrom(FAC1.NOMBRE, p, PAC.NOMBRE);
    l.setFrom(FAC1.PRESENTACION, header().rec(), rec::FactCab().PRESENTACION);
    l.set(FAC1.PERIODO, vars_.period);
    l.setFrom(FAC1.TIPODIALISIS, p, PAC.TIPODIALISIS);
    l.setFrom(FAC1.TIPOPACIENTE, p, PAC.TIPOPACIENTE);
    l.set(FAC1.ESPACIENTE, 1);
    l.setFrom(FAC1.TIPODOC, p, PAC.TIPODOC);
    l.setFrom(FAC1.NRODOC, p, PAC.NRODOC);
    l.setFrom(FAC1.ESTADOPACIENTE, p, PAC.ESTADO);
    l.setFrom(FAC1.SESIONES, p, PAC.SESIONES);
    if (const auto refusal = sessionsCountRefusal(p.getLong(PAC.SESIONES), rt::clip(p.getString(PAC.NOMBRE)))) {
        // An engine starts every line of a patient here: his count is refused once.
        auto patient = linePatient();
        // sessionsRefused_ holds only the last refused patient. A patient met again after another
        // patient's refusal is reported again.
        if (sessionsRefused_ == patient) return;
        sessionsRefused_ = std::move(patient);
        fail(*refusal);
    }
}

void RunFrame::writeLine(const rt::Decimal& amount, std::string_view failure, LineOf of, bool withError) {
    if (!writing()) return;
    const auto& FAC1 = rec::FacCue();
    auto& line = lines();
    // The code is set again before the add. On success, lines_ and total_ grow, and only a
    // patient's line marks lineWritten_ and counts the patient.
    line.rec().set(FAC1.CODIGO, code_);
    line.rec().set(FAC1.IMPORTE, amount.toDouble());
    if (const int rc = line.add()) {
        // withError sends the error number through failWrite, which decides by the engine's style.
        if (withError) {
            failWrite(failure, rc, line.name(), "add");
        } else if (spec_->onFailure == OnFailure::EndAtOnce) {
            // The step's own text says the run aborts: no error number after it.
            rt::message(std::string(failure));
            endRun(rc, line.name(), "add");
        } else {
            fail(failure);
        }
        return;
    }
    ++lines_;
    total_ += amount;
    if (of != LineOf::Patient) return;
    lineWritten_ = true;
    registerPatient(true);
}

void RunFrame::write(rt::DataFile& file, Write op, std::string_view failure) {
    // Nothing is written once the run stops writing. A failure carries the operation's name from
    // operationName.
    if (!writing()) return;
    int rc = 0;
    switch (op) {
    case Write::Add: rc = file.add(); break;
    case Write::Put: rc = file.put(); break;
    case Write::Erase: rc = file.erase(); break;
    }
    if (rc != 0) failWrite(failure, rc, file.name(), operationName(op));
}

void RunFrame::failWrite(std::string_view text, int rc, std::string_view file, std::string_view operation) {
    // For EndAtOnce, a non-empty text goes first through failedStep with the file and operation,
    // then endRun is called. Other styles reach fail with the text and number.
    if (spec_->onFailure == OnFailure::EndAtOnce) {
        if (!text.empty()) failedStep(text, rc, file, operation);
        endRun(rc, file, operation);
    }
    fail(text, rc);
}

void RunFrame::fail(std::string_view text, int rc) {
    // A null spec_ (before run sets it) counts as EndAtOnce. In that style an error code goes to
    // endRun when there is no text, and to failedStep otherwise; the text is then shown and the
    // transaction aborted.
    if (spec_ == nullptr || spec_->onFailure == OnFailure::EndAtOnce) {
        if (rc != 0) {
            if (text.empty()) endRun(rc);
            failedStep(text, rc);
        }
        if (!text.empty()) rt::message(std::string(text));
        factura::ABORTATRANSACCION();
    }
    // Other styles show the text with the number appended ("Error ..." and 35 give "Error ...35")
    // and mark the run stopped. Clearing the runtime error keeps ERRORTRANSACCION from acting on
    // the same error again.
    if (!text.empty()) rt::message(std::string(text) + (rc != 0 ? std::to_string(rc) : std::string()));
    stopped_ = true;
    rt::clearError();
}

void RunFrame::ERRORTRANSACCION() {
    // This acts only when the runtime holds an error code. EndAtOnce hands it to the shared
    // ERRORTRANSACCION; other styles pass it to fail with no text, which marks the run stopped.
    if (rt::errorCode() == 0) return;
    if (spec_ == nullptr || spec_->onFailure == OnFailure::EndAtOnce) factura::ERRORTRANSACCION();
    fail({}, rt::errorCode());
}

void RunFrame::ABORTATRANSACCION() { factura::ABORTATRANSACCION(); }

void RunFrame::LOCALIZACOBERTURA() {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, vars_.coverage);
    if (coverages.get(MUT.KeyCodigoMutual) == 0) return;
    fail("ERROR AL LOCALIZAR COBERTURA .... EL PROCESO ABORTARÁ.");
}

long RunFrame::NUMERADORCOBERTURA() {
    // -1 means no number: either the run no longer writes, or the numbering failed and fail marked
    // the run stopped.
    if (!writing()) return -1;
    const Numbered n = factura::NUMERADORCOBERTURA(vars_.coverage);
    if (n.ok) return n.number;
    fail(n.message);
    return -1;
}

void RunFrame::AGREGAPACUNICO() {
    // Counts the patient as if a patient's line had been written.
    lineWritten_ = true;
    registerPatient(true);
}

// Counts the patient only when a patient's line was written since startLine; otherwise the patient
// is registered without counting.
void RunFrame::AGREGAPACUNICO2() { registerPatient(lineWritten_); }

RunFrame::PatientKey RunFrame::linePatient() const {
    const auto& FAC1 = rec::FacCue();
    const rt::Record& line = rt::fileOf(FAC1).rec();
    // The affiliate number takes part in the key as the decimal's text.
    return {line.getLong(FAC1.CODIGOMUTUAL), line.getDecimal(FAC1.CODIGOAFILIADO).toString(), line.getString(FAC1.LETRA),
            line.getLong(FAC1.CENTRO)};
}

void RunFrame::registerPatient(bool counts) {
    if (!writing()) return;
    const auto& FAC1 = rec::FacCue();
    const auto& PAC7 = rec::PacUnicos();
    const rt::Record& line = lines().rec();
    // patients_ keeps each key once per run. A second call for the same patient neither counts nor
    // writes PacUnicos again, even when the first call did not count.
    if (!patients_.insert(linePatient()).second) return;
    if (counts) ++counted_;
    // The scratch list is still kept for the reports that read it; the count above is this run's own.
    auto& scratch = rt::fileOf(PAC7);
    scratch.rec().clear();
    scratch.rec().set(PAC7.TIPO, 1);
    scratch.rec().setFrom(PAC7.CODIGOMUTUAL, line, FAC1.CODIGOMUTUAL);
    scratch.rec().setFrom(PAC7.NROAFILIADO, line, FAC1.CODIGOAFILIADO);
    scratch.rec().setFrom(PAC7.LETRA, line, FAC1.LETRA);
    scratch.rec().setFrom(PAC7.CODIGOCENTRO, line, FAC1.CENTRO);
    const int rc = scratch.add();
    // A duplicate key in PacUnicos is accepted. The runtime error is cleared either way.
    if (rc != 0 && rc != rt::DuplicateKey) failWrite({}, rc, scratch.name(), "add");
    rt::clearError();
}

}  // namespace factura
