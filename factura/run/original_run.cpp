/*
 * Runs the original presentation of the window's coverage and period. It announces the
 * presentation and hands a complement over. For an original it checks the coverage, centre and
 * period, empties PacUnicos, and calls the engine that the coverage's billing type picks. Types 3
 * and 10 only set preguntaOpciones in dispatch; askedOption then asks which engine to run. An
 * engine returning false makes the run return at once, without the closing reminder or the window
 * refresh. facturaGenerada is zeroed before the engine, so only that engine can set it for the
 * final reminder.
 */
#include "factura/run/original_run.h"

#include "factura/run/driver_steps.h"
#include "factura/run/run_routines.h"
#include "records/centros.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_unicos.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"
#include "shared/files/lock_set.h"

namespace factura {

namespace {

// The centre must name its PAMI local unit; a centre missing from Centros is not tested.
bool centreLacksItsUnit(int centre) {
    const auto& CEN = rec::Centros();
    auto& centres = rt::fileOf(CEN);
    sh::OpenFiles open{&centres};
    centres.rec().clear();
    centres.rec().set(CEN.CODIGOCENTRO, centre);
    const bool found = centres.get(CEN.KeyCodigo) == 0;
    // A centre that is not found clears both the record and the error. A missing centre therefore
    // passes, and no blank UGL is reported for it.
    if (!found) centres.rec().clear();
    rt::clearError();
    return found && rt::clip(centres.rec().getString(CEN.UGL)).empty();
}

// PacUnicos emptied under its lock, in a transaction; a lock another station keeps through
// five tries ends the window, and so does any other failure.
void emptyScratchListLocked() {
    auto& scratch = rt::fileOf(rec::PacUnicos());
    sh::OpenFiles open{&scratch};
    sh::LockSet lock({&scratch});
    if (!lock.locked()) {
        rt::message(kLockedTables);
        // The window ends with the storage's code, or with FileLocked when the failed lock left no
        // code.
        endRun(rt::errorCode() ? rt::errorCode() : rt::FileLocked);
    }
    emptyScratchList(kLockedTables);
}

bool laterInvoiceExists(const RunVariables& vars) {
    const auto& ACF = rec::AliasFactCab();
    // True when the coverage has a header of the same centre, with ESTADO 1, whose period's month
    // index comes after the run's period.
    return headerExists(vars.coverage, [&](const rt::Record& h) {
        return h.getLong(ACF.CENTRO) == vars.centre &&
               monthIndex(long(h.getLong(ACF.PERIODO))) > monthIndex(vars.period) && h.getLong(ACF.ESTADO) == 1;
    });
}

void sviNotice(const RunContext& run) {
    rt::beep();
    rt::message(
        "A partir de la facturacion de  Mayo 2024, Apross exigirá la presentación del código de autentificación (SVI) "
        "sobre las diálisis y traslados de los pacientes facturados ...  ||LA OMISIÓN DE LOS MISMOS PUEDE TRAER "
        "APAREJADO DÉBITOS SOBRE LA FACTURACIÓN PRESENTADA....|A continuación el sistema mostrará el informe "
        "correspondiente",
        "ATENCIÓN !!!", rt::Icon::None, rt::ButtonOk);
    // With findings the SVI report opens; otherwise WINSINOBSERVACIONES does.
    if (run.windows.sviFindings() > 0)
        run.windows.INFORMESSVI();
    else
        run.windows.WINSINOBSERVACIONES();
}

// The modules / transport / both question; the engine of the answer, or empty (cancelled,
// or the box closed).
std::string chosen(const char* modules, const char* transport, const char* both) {
    // The three options come back as the Abort, Retry and Ignore buttons; Cancelar or any other
    // answer returns empty.
    const int answer =
        ask("Ud. desea  facturar:||Opción 1 :  Solo Módulos|Opción 2 :  Solo Traslados|Opción 3 :  Módulos + Traslados",
            "ATENCION", ",,,Opción 1,Opción 2,Opción 3,Cancelar,",
            rt::ButtonAbort | rt::ButtonRetry | rt::ButtonIgnore | rt::ButtonCancel, rt::ButtonAbort);
    switch (answer) {
    case rt::ButtonAbort: return modules;
    case rt::ButtonRetry: return transport;
    case rt::ButtonIgnore: return both;
    default: return {};
    }
}

enum class Outcome { Billed, Stopped };

Outcome engine(const RunContext& run, const std::string& name) {
    return run.engines.run(name, run.vars, &run.windows) ? Outcome::Billed : Outcome::Stopped;
}

// The option question of billing types 3 and 10.
Outcome askedOption(const RunContext& run, int coverage) {
    if (run.vars.preguntaOpciones == 1) {
        // Under type 3 only coverages 60, 43 and 5003 are asked; every other coverage goes
        // straight to FACTURATIPO3MYT.
        if (coverage != 60 && coverage != 43 && coverage != 5003) return engine(run, "FACTURATIPO3MYT");
        const std::string name = chosen("FACTURATIPO3MODULOS", "FACTURATIPO3TRASLADOS", "FACTURATIPO3MYT");
        return name.empty() ? Outcome::Stopped : engine(run, name);
    }
    if (coverage == 52 || coverage == 54) {
        run.windows.WINAVISO5254();
        const std::string name =
            chosen("EJECUTAFACTAPROSSMODULOS", "EJECUTAFACTAPROSSTRASLADOS", "EJECUTAFACTAPROSSMYT");
        // Coverage 54 stops on a cancelled choice, but 52 goes on to the SVI notice and counts as
        // billed. A stopped engine skips the notice for both.
        if (name.empty() && coverage == 54) return Outcome::Stopped;
        if (!name.empty() && engine(run, name) == Outcome::Stopped) return Outcome::Stopped;
        sviNotice(run);
        return Outcome::Billed;
    }
    if (coverage == 7305) {
        const std::string name =
            chosen("EJECUTAFACTAPROSSMODULOS", "EJECUTAFACTAPROSSTRASLADOS", "EJECUTAFACTAPROSSMYT");
        return name.empty() ? Outcome::Stopped : engine(run, name);
    }
    if (coverage == 7301 || coverage == 7313 || coverage == 7316) {
        const std::string name = chosen("FACTURATIPO10MODULOS", "FACTURATIPO10TRASLADOS", "FACTURATIPO10MYT");
        return name.empty() ? Outcome::Stopped : engine(run, name);
    }
    // Type 10 coverages other than 52, 54, 7305, 7301, 7313 and 7316 run no engine.
    return Outcome::Billed;  // nothing to bill; the run still ends
}

Outcome dispatch(const RunContext& run, const CoverageRow& coverage) {
    RunVariables& vars = run.vars;
    switch (coverage.billingType) {
    case 1: return engine(run, "FACTURATIPO1");
    case 2:
        if (vars.coverage == 5001 || vars.coverage == 5002) return engine(run, "EJECUTAFACTMYS_TIPO2");
        vars.origen = 1;
        return engine(run, "EJECUTAFACT_TIPO2");
    // Types 3 and 10 run nothing here. runOriginal reads the value set here and then calls
    // askedOption.
    case 3: vars.preguntaOpciones = 1; return Outcome::Billed;
    case 4: return engine(run, coverage.textIsOne ? "FACTURATIPO4B" : "FACTURATIPO4");
    case 6: return engine(run, "FACTURATIPO6");
    case 7:
        // Type 7 runs two engines in order. The second runs only if the first billed, and
        // WINCOMPGENERADO follows only if both did.
        vars.codigoFactura = 0;
        run.windows.WINNOOLVIDAR();
        if (engine(run, "EJECUTAFACT_TIPO7") == Outcome::Stopped) return Outcome::Stopped;
        if (engine(run, "EJECUTAEMULAUNO") == Outcome::Stopped) return Outcome::Stopped;
        run.windows.WINCOMPGENERADO();
        return Outcome::Billed;
    case 8:
        if (vars.coverage == 5701) return engine(run, "EJECUTAFACTMSP_DIALISIS");
        vars.origen = 1;
        return engine(run, "EJECUTAFACT_TIPO8");
    case 9: run.windows.WINTRASLADOSPROFE(); return engine(run, "FACTURATIPO9");
    case 10: vars.preguntaOpciones = 2; return Outcome::Billed;
    default: return Outcome::Billed;  // type 5 and the rest bill nothing
    }
}

}  // namespace

void runOriginal(const RunContext& run) {
    RunVariables& vars = run.vars;
    // The presentation.
    if (vars.pres == 1) {
        rt::message("SE FACTURARÁ PRESENTACIÓN ORIGINAL");
    } else if (vars.pres >= 2 && vars.pres <= 21) {
        // pres values 2 to 21 are complements 1 to 20, so pres 3 announces complement 2.
        rt::message("SE FACTURARÁ EL COMPLEMENTO NRO: " + std::to_string(vars.pres - 1));
    } else {
        // Any other pres value ends the run before anything is read or written.
        rt::message("Especifique que desea facturar: Presentación Original ó Complemento, muchas gracias..");
        return;
    }
    if (vars.coverage == 27)
        run.windows.INFOBAJA();
    else
        run.windows.WINPACIENTESBAJA();
    vars.omiteTotalEmulados = 0;
    // A complement skips every check below, and startComplement takes it over.
    if (vars.pres != 1) {
        run.windows.startComplement();
        refreshWindow(run);
        return;
    }

    // Checks and clean-up.
    vars.facturandoComplemento = 0;
    vars.origen = 0;
    if (coverageAndPeriodMissing(vars)) return;
    readCentreParameters(vars.centre);
    const std::optional<CoverageRow> coverage = readCoverage(vars.coverage);
    if (!coverage) {
        rt::message("Error al localizar Cobertura .... ");
        return;
    }
    if (coverage->billingType == 9) run.windows.MUESTRAMENSAJEDIRECCION();
    // PacUnicos is emptied before the UGL, period and later-invoice checks, so it stays empty even
    // when one of them stops the run.
    emptyScratchListLocked();
    if (centreLacksItsUnit(vars.centre)) {
        rt::message(
            "Especifique a que UGL pertenece el centro|Para ello diríjase al Menú ARCHIVOS/CENTROS|Muchas Gracias");
        return;
    }
    // Looked up before clearComplementMarks and the period checks, but asked about only after the
    // already-processed check.
    const bool later = laterInvoiceExists(vars);
    clearComplementMarks(vars.coverage, true, "Error al loguear Temporal de Control de Complementos...");
    if (!periodAfterTodayAccepted(run)) return;
    if (normalHeaderExists(vars.centre, vars.coverage, vars.period, 1)) {
        rt::message("El periodo que desea facturar yá fue procesado...");
        return;
    }
    // Any answer other than Continuar stops the run.
    if (later &&
        ask("EXISTEN FACTURACIONES POSTERIORES|A LA QUE DESEA EMITIR||UD. DESEA:", "ATENCION!!",
            ",,,Abortar,,Continuar,,", rt::ButtonAbort | rt::ButtonIgnore, rt::ButtonAbort) != rt::ButtonIgnore)
        return;
    vars.period = firstOfMonth(vars.period);
    // NROCOMPVOLUNTARIOS is blanked in FactCab's record before any engine runs.
    rt::fileOf(rec::FactCab()).rec().set(rec::FactCab().NROCOMPVOLUNTARIOS, "");
    readCentreParameters(vars.centre);
    // Zeroed so that only dispatch's types 3 and 10 lead to askedOption.
    vars.preguntaOpciones = 0;
    // Only an engine of this run may ask for its invoice to be numbered.
    vars.facturaGenerada = 0;

    // The engine.
    if (dispatch(run, *coverage) == Outcome::Stopped) return;
    if (vars.preguntaOpciones != 0 && askedOption(run, vars.coverage) == Outcome::Stopped) return;

    // The end of the run.
    if (vars.coverage == 5701 || vars.coverage == 5702 || vars.coverage == 5704) vars.facturaGenerada = 0;
    if (vars.facturaGenerada == 1) rt::message("NO OLVIDE NUMERAR EL COMPROBANTE..");
    vars.nuevaFecha = 0;
    refreshWindow(run);
}

}  // namespace factura
