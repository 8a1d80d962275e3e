/*
 * Visits the acute-patient rows of the run's coverage, keeping those with ESTADO 1, the asked
 * CONSULTA value (1 for consultations, 0 otherwise) and the run's centre. Every row of the
 * coverage is loaded by the KeyMutual range before the loop. Each kept row is then copied into the
 * file's buffer, and the line record is cleared and given the patient's identity. The session
 * count is checked before the callback, which reads both the buffer and the line.
 */
#include "factura/types/acute/acute_patients.h"

#include <vector>

#include "factura/run/count_checks.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "records/fac_cue.h"
#include "records/pacientes_agudos.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::acute {

void forEachAcutePatient(RunFrame& frame, bool consultations, const std::function<void()>& visit) {
    const auto& PAG = rec::PacientesAgudos();
    const auto& FAC1 = rec::FacCue();
    const RunVariables& v = frame.vars();
    auto& patients = rt::fileOf(PAG);
    // Read in one pass before any line is added.
    std::vector<rt::Record> rows;
    std::vector<rt::StoredRow> places;
    rt::Record coverage(PAG.decl());
    coverage.set(PAG.CODIGOMUTUAL, v.coverage);
    // The range is keyed on CODIGOMUTUAL alone, set from the run's coverage. A non-zero result
    // reports a transaction error on the patient file.
    if (patients.readRange(PAG.KeyMutual, 1, coverage, rows, places) != 0) ERRORTRANSACCION(patients.name(), "next");
    for (size_t i = 0; i < places.size(); ++i) {
        const rt::Record& p = rows[i];
        if (p.getLong(PAG.ESTADO) != 1 || p.getLong(PAG.CONSULTA) != (consultations ? 1 : 0) ||
            p.getLong(PAG.CODIGOCENTRO) != v.centre)
            continue;
        // The callbacks read the patient from this buffer, not from the row vector.
        patients.rec() = p;
        rt::Record& l = frame.lines().rec();
        // Clearing prevents fields left by the previous patient's lines from leaking into this
        // one.
        l.clear();
        l.set(FAC1.CENTRO, v.centre);
        l.set(FAC1.CODIGOMUTUAL, v.coverage);
        l.setFrom(FAC1.CODIGOAFILIADO, p, PAG.NROAFILIADO);
        l.setFrom(FAC1.LETRA, p, PAG.LETRA);
        l.setFrom(FAC1.CUIT, p, PAG.CUIT);
        l.setFrom(FAC1.NOMBRE, p, PAG.NOMBRE);
        l.set(FAC1.PRESENTACION, frame.spec().presentation);
        l.set(FAC1.PERIODO, v.period);
        l.setFrom(FAC1.SESIONES, p, PAG.SESIONES);
        l.set(FAC1.ESPACIENTE, 1);
        l.setFrom(FAC1.TIPODOC, p, PAG.TIPODOC);
        l.setFrom(FAC1.NRODOC, p, PAG.NRODOCUMENTO);
        // The consultation invoice carries no dialysis type or patient state.
        if (!consultations) {
            l.setFrom(FAC1.TIPODIALISIS, p, PAG.TIPODIALISIS);
            l.set(FAC1.ESTADOPACIENTE, 1);
        }
        // These lines start here, not in RunFrame::startLine: the count is checked here too,
        // before a price is multiplied by it.
        if (const auto refusal = sessionsCountRefusal(p.getLong(PAG.SESIONES), rt::clip(p.getString(PAG.NOMBRE)))) {
            frame.fail(*refusal);
            // After frame.fail, the loop moves on to the next row without calling visit.
            continue;
        }
        visit();
    }
}

}  // namespace factura::acute
