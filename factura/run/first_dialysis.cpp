/*
 * Checks the first-dialysis date on the FacCue line being built and, when it is missing or falls
 * in another month, asks whether to abort or correct it. A correction goes through the windows'
 * CAMBIAFECHAS, which leaves the chosen date in vars.nuevaFecha. The date is then written to the
 * stored PacModul row, to PacModul's buffer and to the line, in that order. correctsFirstDialysis
 * adds PacModul to an engine's files so that this write falls inside the engine's run.
 */
#include "factura/run/first_dialysis.h"

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_windows.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura {

int askAbortOrCorrect() {
    // Only the abort and retry buttons are offered, relabelled by the captions string; abort is
    // also the default.
    return ask("Ud Desea:", "ATENCION", ",,,Abortar,Corregir,,,", rt::ButtonAbort | rt::ButtonRetry, rt::ButtonAbort);
}

namespace {
// Only the date is written: the row in memory may carry changes a run made for its own
// pricing, which must not reach the patient's module.
int writeDate(long date) {
    const auto& PAC3 = rec::PacModul();
    auto& module = rt::fileOf(PAC3);
    rt::FileCursor row(module);
    for (rt::Fld f : {PAC3.CODIGOMUTUAL, PAC3.NROAFILIADO, PAC3.LETRA, PAC3.CODIGOCENTRO})
        row.rec().setFrom(f, module.rec(), f);
    // The stored row is read again by the key copied from the buffer; a read or write failure code
    // is returned unchanged.
    if (const int rc = row.get(PAC3.KeyMutualAfiCentro); rc != 0) return rc;
    row.rec().set(PAC3.FECHAPRIMERADIALISIS, date);
    if (const int rc = row.put(); rc != 0) return rc;
    // The buffer changes only after the put succeeds, so a failed write leaves it as it was read.
    module.rec().set(PAC3.FECHAPRIMERADIALISIS, date);
    return 0;
}
}  // namespace

void DERIRUDFECHADIALISIS(RunFrame& frame) {
    const int answer = askAbortOrCorrect();
    if (answer == rt::ButtonAbort) frame.ABORTATRANSACCION();
    // A box closed without a button (0) also returns here with nothing changed.
    if (answer != rt::ButtonRetry) return;
    const auto& FAC1 = rec::FacCue();
    rt::Record& line = frame.lines().rec();
    RunVariables& vars = frame.vars();
    // The dialog gets the period, the line's current date and the clipped name; the date it chose
    // is read back from vars.nuevaFecha.
    frame.windows().CAMBIAFECHAS(vars, vars.period, long(line.getLong(FAC1.FECHAPRIMERADIALISIS)),
                                 std::string(rt::clip(line.getString(FAC1.NOMBRE))));
    if (writeDate(vars.nuevaFecha) != 0) {
        rt::message("Error al actualizar Fecha...EL PROCESO SE ABORTARÁ...");
        frame.ABORTATRANSACCION();
    }
    // The line is changed only after the stored row has the date.
    line.set(FAC1.FECHAPRIMERADIALISIS, vars.nuevaFecha);
}

EngineSpec correctsFirstDialysis(EngineSpec spec) {
    spec.extraFiles.push_back(&rec::PacModul());
    return spec;
}

void checkFirstDialysis(RunFrame& frame) {
    const auto& FAC1 = rec::FacCue();
    const rt::Record& line = frame.lines().rec();
    const std::string name(rt::clip(line.getString(FAC1.NOMBRE)));
    if (line.getLong(FAC1.FECHAPRIMERADIALISIS) == 0) {
        rt::message("No se ha Ingresado la Fecha de la Primera |diálisis del Periodo del Paciente:|" + name);
        DERIRUDFECHADIALISIS(frame);
    }
    const long date = long(line.getLong(FAC1.FECHAPRIMERADIALISIS));
    // When the first question was closed without an answer, the date is still 0 and this check
    // asks again. Only months are compared, so the same month of another year passes.
    if (date == 0 || rt::monthOf(date) != rt::monthOf(frame.vars().period)) {
        rt::message("La Fecha de la Primera diálisis|NO coincide con el Periodo|de Facturación, Paciente:|" + name);
        DERIRUDFECHADIALISIS(frame);
    }
}

}  // namespace factura
