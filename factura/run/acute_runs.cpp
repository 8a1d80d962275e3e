/*
 * Runs the acute or consultations billing through one shared sequence that differs only by its
 * AcuteKind. The run stops with a message on any of these: a missing coverage or period, a
 * coverage outside the kind's set, an active invoice of the same month and presentation, an
 * unnumbered voucher, or a refused future period. Otherwise the scratch list is emptied and the
 * complement marks cleared, and then the kind's engine runs on the period's first day.
 */
#include "factura/run/acute_runs.h"

#include <set>

#include "factura/run/run_routines.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/pac_unicos.h"
#include "records/pacientes_agudos.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shared/files/lock_set.h"

namespace factura {

namespace {

// What sets the two runs apart.
struct AcuteKind {
    // The coverages allowed to run this kind; any other gets the refusal message.
    std::set<int> coverages;
    const char* refusal;
    // The invoice-header presentation that marks an existing invoice of this kind.
    int presentation;
    const char* existing;
    // The name of the engine handed to run.engines.
    const char* engine;
    bool locksFiles;  // the consultations protect their preparation with file locks
};

const AcuteKind kAcute = {{26, 7304},
                          "Las únicas coberturas con convenio para facturar agudos son: OSECAC Y ACA SALUD - STA FE",
                          90,
                          "Yá posee una factura por AGUDOS del mismo periodo  !!",
                          "FACTURAAGUDOS",
                          false};
const AcuteKind kConsultations = {{5703},
                                  "Las única cobertura habilitada para facturar consultas es IOSFA (5703) - SALTA",
                                  91,
                                  "Yá posee una factura por CONSULTAS del mismo periodo  !!",
                                  "FACTURACONSULTAS",
                                  true};

void runAcuteKind(const RunContext& run, const AcuteKind& kind) {
    RunVariables& vars = run.vars;
    if (coverageAndPeriodMissing(vars)) return;
    if (!kind.coverages.count(vars.coverage)) {
        rt::message(kind.refusal);
        return;
    }
    const auto& ACF = rec::AliasFactCab();
    // Any header of the coverage in the same month, whatever the day, with this presentation and
    // state 1 counts as already billed.
    const bool billed = headerExists(vars.coverage, [&](const rt::Record& h) {
        return monthIndex(long(h.getLong(ACF.PERIODO))) == monthIndex(vars.period) &&
               h.getLong(ACF.PRESENTACION) == kind.presentation && h.getLong(ACF.ESTADO) == 1;
    });
    if (billed) {
        rt::beep();
        rt::message(kind.existing);
        return;
    }
    if (unnumberedVoucherStops(run)) return;

    if (kind.locksFiles) {
        // The four files locked while the scratch list is emptied and the marks cleared,
        // the writes in a transaction of their own; every lock is let go on the way out.
        sh::OpenFiles open;
        sh::LockSet locks({&open.take(rt::fileOf(rec::PacUnicos())), &open.take(rt::fileOf(rec::FactCab())),
                           &open.take(rt::fileOf(rec::FacCue())), &open.take(rt::fileOf(rec::PacientesAgudos()))});
        if (!locks.locked()) {
            rt::message(kLockedTables);
            // Ends with the runtime's error code when one is set, otherwise with FileLocked.
            endRun(rt::errorCode() ? rt::errorCode() : rt::FileLocked);
        }
        emptyScratchList(kLockedTables);
        clearComplementMarks(vars.coverage, false, kLockedTables);
    } else {
        // The same two steps without locks, each with its own failure message.
        emptyScratchList("Error al actualizar Archivos Cápitas");
        clearComplementMarks(vars.coverage, false, "Error al loguear Cuerpo de Factura..Abortando");
    }

    if (!periodAfterTodayAccepted(run)) return;
    // Normalised only after the future-period question, so that check sees the period as it was
    // entered.
    vars.period = firstOfMonth(vars.period);
    if (!run.engines.run(kind.engine, vars, &run.windows)) return;
    // Shown only when the engine sets facturaGenerada to 1.
    if (vars.facturaGenerada == 1) rt::message("NO OLVIDE NUMERAR EL COMPROBANTE..");
    // Reset so a later date-change window does not open on this run's last entered date.
    vars.nuevaFecha = 0;
    refreshWindow(run);
}

}  // namespace

void runAcute(const RunContext& run) { runAcuteKind(run, kAcute); }

void runConsultations(const RunContext& run) { runAcuteKind(run, kConsultations); }

}  // namespace factura
