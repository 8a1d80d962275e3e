/*
 * Fills blank patient names on FacCue lines from Pacientes, inside one unit of work over both
 * files. Each line without a name looks up its patient by the line's CODIGOMUTUAL, CODIGOAFILIADO,
 * LETRA and CENTRO, and any failure rolls back every name written.
 */
#include "shell/patientnames/patient_names.h"

#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace sh {

namespace {

// Shows the message, rolls back, beeps and returns a default PatientNamesRun, dropping the count
// so far.
PatientNamesRun giveUp(rt::UnitOfWork& unit, const char* text) {
    rt::message(text);
    unit.rollback();
    rt::beep();
    return {};
}

}  // namespace

PatientNamesRun fillPatientNames() {
    const auto& FAC1 = rec::FacCue();
    const auto& PAC = rec::Pacientes();
    auto& lines = rt::fileOf(FAC1);
    auto& patients = rt::fileOf(PAC);
    OpenFiles open{&lines, &patients};

    rt::UnitOfWork unit;
    if (unit.start(1, {&lines, &patients}) != 0) return giveUp(unit, "Error al loguear Tablas...El proceso abortará");

    PatientNamesRun run;
    rt::FileCursor line(lines);
    rt::FileCursor patient(patients);
    line.setOrder();
    while (line.next() == 0) {
        auto& l = line.rec();
        if (!rt::clip(l.getString(FAC1.NOMBRE)).empty()) continue;
        auto& p = patient.rec();
        p.clear();
        p.setFrom(PAC.CODIGOMUTUAL, l, FAC1.CODIGOMUTUAL);
        p.setFrom(PAC.NROAFILIADO, l, FAC1.CODIGOAFILIADO);
        p.setFrom(PAC.LETRA, l, FAC1.LETRA);
        p.setFrom(PAC.CODIGOCENTRO, l, FAC1.CENTRO);
        // A line with no matching patient keeps its blank name and is not counted.
        if (patient.get(PAC.KeyMutualAfi) != 0) continue;
        l.setFrom(FAC1.NOMBRE, p, PAC.NOMBRE);
        if (line.put() != 0) return giveUp(unit, "Error al actualizar Registro... ");
        ++run.filled;
    }
    // A commit that fails keeps nothing, as a failed write does.
    if (unit.commit() != 0) return giveUp(unit, "Error al actualizar Registro... ");
    // finished is set only here, after a good commit; filled counts the lines written.
    run.finished = true;
    rt::message("PROCESO FINALIZADO...");
    return run;
}

}  // namespace sh
