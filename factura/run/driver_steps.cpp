#include "factura/run/driver_steps.h"

#include "factura/run/run_routines.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_unicos.h"
#include "records/parametros.h"
#include "records/temp_comp.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"

namespace factura {

namespace {
constexpr double kWaitSeconds = 1;

// Starts a clean-up unit; a start that fails shows `loginFailure` and ends the window.
void startCleanUp(rt::UnitOfWork& unit, const std::vector<rt::DataFile*>& files, const std::string& loginFailure) {
    if (const int rc = unit.start(kWaitSeconds, files)) {
        rt::message(loginFailure);
        endRun(rc);
    }
}

void commitCleanUp(rt::UnitOfWork& unit) {
    if (const int rc = unit.commit()) endRun(rc);
}
}  // namespace

void readCentreParameters(int centre) {
    const auto& PAR = rec::Parametros();
    auto& parameters = rt::fileOf(PAR);
    sh::OpenFiles open{&parameters};
    parameters.rec().clear();
    parameters.rec().set(PAR.CODIGO, 1.0);
    parameters.rec().set(PAR.CENTRO, centre);
    if (parameters.get(PAR.KeyCodigo) != 0) parameters.rec().clear();
    rt::clearError();
}

long firstOfMonth(long day) { return rt::date(rt::yearOf(day), rt::monthOf(day), 1); }

long monthIndex(long day) { return long(rt::yearOf(day)) * 12 + rt::monthOf(day) - 1; }

bool coverageAndPeriodMissing(RunVariables& vars) {
    if (vars.coverage == 0) {
        rt::message("Ingrese la mutual a facturar ");
        return true;
    }
    if (vars.period == 0) {
        rt::message("Ingrese el periodo que desea facturar");
        return true;
    }
    vars.period = firstOfMonth(vars.period);
    return false;
}

std::optional<CoverageRow> readCoverage(int code) {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    sh::OpenFiles open{&coverages};
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, code);
    const bool found = coverages.get(MUT.KeyCodigoMutual) == 0;
    rt::clearError();
    if (!found) {
        coverages.rec().clear();
        return std::nullopt;
    }
    const auto text = rt::Decimal::parse(std::string(rt::clip(coverages.rec().getString(MUT.TEXTOFACTURACION))));
    return CoverageRow{int(coverages.rec().getLong(MUT.TIPOFACTURACION)), text && *text == rt::Decimal(1)};
}

int ask(const std::string& text, const std::string& caption, const std::string& captions, int buttons,
        int defaultButton) {
    rt::beep();
    return rt::relabelledMessage(captions, text, caption, rt::Icon::Exclamation, buttons, defaultButton);
}

bool periodAfterTodayAccepted(const RunContext& run) {
    if (monthIndex(run.vars.period) <= monthIndex(run.today)) return true;
    return ask("El Periodo que desea facturar supera al actual.|Desea Continuar ?", "Atención !!", ",&Si,,,,,,",
               rt::ButtonYes | rt::ButtonNo, rt::ButtonNo) == rt::ButtonYes;
}

bool headerExists(int coverage, const std::function<bool(const rt::Record&)>& matches) {
    const auto& ACF = rec::AliasFactCab();
    sh::OpenFiles open;
    rt::FileCursor headers(open.take(rt::fileOf(ACF)));
    headers.rec().clear();
    headers.rec().set(ACF.COBERTURA, coverage);
    headers.setFromRecord(ACF.KeyMutual);
    bool found = false;
    while (!found && headers.next() == 0 && headers.rec().getLong(ACF.COBERTURA) == coverage)
        found = matches(headers.rec());
    rt::clearError();
    return found;
}

bool normalHeaderExists(int centre, int coverage, long period, int presentation) {
    const auto& ACF = rec::AliasFactCab();
    return headerExists(coverage, [&](const rt::Record& h) {
        return h.getLong(ACF.CENTRO) == centre && monthIndex(long(h.getLong(ACF.PERIODO))) == monthIndex(period) &&
               h.getLong(ACF.PRESENTACION) == presentation && h.getLong(ACF.ESTADO) == 1;
    });
}

bool unnumberedVoucherStops(const RunContext& run) {
    const auto& ACF = rec::AliasFactCab();
    const auto& ALI1 = rec::AliasMutuales();
    const auto& COM1 = rec::AliasComplementos();
    sh::OpenFiles open;
    auto& headers = open.take(rt::fileOf(ACF));
    bool found = false;
    // A header the runs write is blank until it is numbered; "0" is the number the
    // voucher lookup has always tried.
    for (int type = 0; type <= 3 && !found; ++type)
        for (const char* number : {"0", ""}) {
            headers.rec().clear();
            headers.rec().set(ACF.CENTRO, run.vars.centre);
            headers.rec().set(ACF.TIPOCOMPROBANTE, type);
            headers.rec().set(ACF.NROCOMPROBANTE, number);
            if ((found = headers.get(ACF.KeyCentroComprobante) == 0)) break;
        }
    rt::clearError();
    if (!found) return false;

    const rt::Record& h = headers.rec();
    auto& coverages = open.take(rt::fileOf(ALI1));
    coverages.rec().clear();
    coverages.rec().set(ALI1.CODIGO, h.getLong(ACF.COBERTURA));
    if (coverages.get(ALI1.KeyCodigoMutual) != 0) coverages.rec().clear();
    auto& complements = open.take(rt::fileOf(COM1));
    complements.rec().clear();
    complements.rec().set(COM1.NUMERO, h.getLong(ACF.PRESENTACION));
    const std::string label = complements.get(COM1.KeyNumero) == 0 ? complements.rec().getString(COM1.SIGLA) : "";
    rt::clearError();

    rt::message("Posee un comprobante SIN NUMERAR||Cobertura: " + std::to_string(h.getLong(ACF.COBERTURA)) + " - " +
                std::string(rt::clip(coverages.rec().getString(ALI1.NOMBRE))) +
                "|Periodo: " + rt::format(long(h.getLong(ACF.PERIODO)), "@d14") +
                "|Presentación: " + rt::fit(label, 20) + "||Imposible seguir facturando");
    rt::message("EL SISTEMA FILTRARÁ EL COMPROBANTE SIN NUMERAR...");
    run.vars.period = long(h.getLong(ACF.PERIODO));
    run.vars.coverage = int(h.getLong(ACF.COBERTURA));
    run.vars.pres = int(h.getLong(ACF.PRESENTACION));
    run.windows.filterUnnumbered();
    return true;
}

void emptyScratchList(const std::string& loginFailure) {
    sh::OpenFiles open;
    auto& scratch = open.take(rt::fileOf(rec::PacUnicos()));
    rt::UnitOfWork unit;
    startCleanUp(unit, {&scratch}, loginFailure);
    BORRAPACUNICOS();
    commitCleanUp(unit);
}

void clearComplementMarks(int coverage, bool emptyTempComp, const std::string& loginFailure) {
    const auto& FAC1 = rec::FacCue();
    const auto& TEM = rec::TempComp();
    sh::OpenFiles open;
    auto& lines = open.take(rt::fileOf(FAC1));
    std::vector<rt::DataFile*> files = {&lines};
    if (emptyTempComp) files.push_back(&open.take(rt::fileOf(TEM)));
    rt::UnitOfWork unit;
    startCleanUp(unit, files, loginFailure);
    if (emptyTempComp) {
        auto& control = rt::fileOf(TEM);
        control.setOrder();
        while (control.next() == 0)
            if (const int rc = control.erase()) failedStep("Error al borrar Control de Complementos...", rc);
    }
    lines.rec().clear();
    lines.rec().set(FAC1.CODIGOMUTUAL, coverage);
    lines.setFromRecord(FAC1.KeyMutual);
    while (lines.next() == 0 && lines.rec().getLong(FAC1.CODIGOMUTUAL) == coverage) {
        if (lines.rec().getLong(FAC1.CONTROLADO) == 0) continue;  // nothing to clear
        lines.rec().set(FAC1.CONTROLADO, 0);
        if (const int rc = lines.put()) failedStep("Error al actualizar Factura Cuerpo ...", rc);
    }
    rt::clearError();
    commitCleanUp(unit);
}

void refreshWindow(const RunContext& run) {
    run.windows.refresh();
    run.windows.releeSeleccion();
}

}  // namespace factura
