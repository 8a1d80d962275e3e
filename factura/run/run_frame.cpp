#include "factura/run/run_frame.h"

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
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura {

namespace {
constexpr double kWaitSeconds = 1;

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

EngineSpec EngineSpec::complementOf(std::string name) {
    EngineSpec s;
    s.name = std::move(name);
    s.complement = true;
    return s;
}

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

std::string invoiceConcept(long period, int count) {
    return "Periodo " + rt::format(period, "@d14") + " - " + std::to_string(count) +
           (count > 1 ? " Afiliados" : " Afiliado");
}

RunFrame::RunFrame(RunVariables& vars, RunWindows* windows)
    : vars_(vars), windows_(windows ? windows : &plainRunWindows()) {}

RunFrame::~RunFrame() = default;

rt::DataFile& RunFrame::header() { return rt::fileOf(rec::FactCab()); }
rt::DataFile& RunFrame::lines() { return rt::fileOf(rec::FacCue()); }

void RunFrame::run(Engine& engine) {
    // 1. Working values.
    spec_ = &engine.spec();
    patients_.clear();
    counted_ = 0;
    countOverride_ = -1;
    lines_ = 0;
    total_ = rt::Decimal();
    number_ = 0;
    code_ = 0;

    // 2. The run's files, open for it, and its one transaction.
    std::vector<const rt::FileDef*> logged = {&rec::FactCab(),   &rec::AliasFactCab(),
                                              &rec::FacCue(),    spec_->patients ? spec_->patients : &rec::Pacientes(),
                                              &rec::PacUnicos(), &rec::Numerador()};
    logged.insert(logged.end(), spec_->extraFiles.begin(), spec_->extraFiles.end());
    sh::OpenFiles open;
    std::vector<rt::DataFile*> files;
    for (const rt::FileDef* def : logged) files.push_back(&open.take(rt::fileOf(*def)));
    open.take(rt::fileOf(rec::Mutuales()));
    open.take(rt::fileOf(rec::Actual()));
    rt::UnitOfWork unit;
    if (const int rc = unit.start(kWaitSeconds, files)) failedStep(spec_->loginText(), rc);

    // 3, 4. Period, number and coverage.
    vars_.period = rt::date(rt::yearOf(vars_.period), rt::monthOf(vars_.period), 1);
    const Numbered n = NUMERADORFACTURAS(vars_.centre);
    if (!n.ok) {
        rt::message(n.message);
        endRun(n.error, "Numerador", "add");
    }
    number_ = n.number;
    code_ = n.code;
    LOCALIZACOBERTURA();

    // 5, 6. The header.
    openHeader();
    // 7. The engine's patients.
    engine.billPatients(*this);
    // 8. Count, total and concept, then the engine's own fields.
    closeHeader(engine);

    // 9. The header stands whenever lines do, so that no line is left without it.
    vars_.facturaGenerada = 0;
    if (lines_ > 0) {
        const auto& FAC = rec::FactCab();
        auto& h = header();
        h.rec().set(FAC.BY1, 0);
        if (const int rc = h.add()) failedStep(spec_->headerText(), rc, h.name(), "add");
        vars_.facturaGenerada = 1;
    } else {
        rt::message("SIN AFILIADOS PARA FACTURAR");
    }

    // 10, 11.
    if (const int rc = unit.commit()) failedStep("Error al confirmar la facturación ... ", rc);
    if (vars_.facturaGenerada == 1) windows_->WINCOMPGENERADO();
}

void RunFrame::openHeader() {
    const auto& FAC = rec::FactCab();
    const auto& MUT = rec::Mutuales();
    auto& h = header();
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
    engine.closeHeader(*this);
}

void RunFrame::writeLine(const rt::Decimal& amount, std::string_view failure) {
    const auto& FAC1 = rec::FacCue();
    auto& line = lines();
    line.rec().set(FAC1.CODIGO, code_);
    line.rec().set(FAC1.IMPORTE, amount.toDouble());
    if (const int rc = line.add()) failedStep(failure, rc, line.name(), "add");
    ++lines_;
    total_ += amount;
    AGREGAPACUNICO();
}

void RunFrame::write(rt::DataFile& file, Write op, std::string_view failure) {
    int rc = 0;
    switch (op) {
    case Write::Add: rc = file.add(); break;
    case Write::Put: rc = file.put(); break;
    case Write::Erase: rc = file.erase(); break;
    }
    if (rc == 0) return;
    if (!failure.empty()) failedStep(failure, rc, file.name(), operationName(op));
    endRun(rc, file.name(), operationName(op));
}

void RunFrame::ERRORTRANSACCION() { factura::ERRORTRANSACCION(); }

void RunFrame::ABORTATRANSACCION() { factura::ABORTATRANSACCION(); }

void RunFrame::LOCALIZACOBERTURA() {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, vars_.coverage);
    if (coverages.get(MUT.KeyCodigoMutual) == 0) return;
    rt::message("ERROR AL LOCALIZAR COBERTURA .... EL PROCESO ABORTARÁ.");
    factura::ABORTATRANSACCION();
}

long RunFrame::NUMERADORCOBERTURA() {
    const Numbered n = factura::NUMERADORCOBERTURA(vars_.coverage);
    if (n.ok) return n.number;
    rt::message(n.message);
    factura::ABORTATRANSACCION();
}

void RunFrame::AGREGAPACUNICO() {
    const auto& FAC1 = rec::FacCue();
    const auto& PAC7 = rec::PacUnicos();
    const rt::Record& line = lines().rec();
    auto patient = std::make_tuple(line.getLong(FAC1.CODIGOMUTUAL), line.getDecimal(FAC1.CODIGOAFILIADO).toString(),
                                   line.getString(FAC1.LETRA), line.getLong(FAC1.CENTRO));
    if (!patients_.insert(std::move(patient)).second) return;
    ++counted_;
    // The scratch list is still kept for the reports that read it; the count above is this run's own.
    auto& scratch = rt::fileOf(PAC7);
    scratch.rec().clear();
    scratch.rec().set(PAC7.TIPO, 1);
    scratch.rec().setFrom(PAC7.CODIGOMUTUAL, line, FAC1.CODIGOMUTUAL);
    scratch.rec().setFrom(PAC7.NROAFILIADO, line, FAC1.CODIGOAFILIADO);
    scratch.rec().setFrom(PAC7.LETRA, line, FAC1.LETRA);
    scratch.rec().setFrom(PAC7.CODIGOCENTRO, line, FAC1.CENTRO);
    const int rc = scratch.add();
    if (rc != 0 && rc != rt::DuplicateKey) endRun(rc, scratch.name(), "add");
    rt::clearError();
}

}  // namespace factura
