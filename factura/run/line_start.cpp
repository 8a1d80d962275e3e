/*
 * Starts each patient line: it clears FacCue's buffer, copies identity, document, dialysis kind,
 * state and sessions from Pacientes' buffer, and sets centre, coverage, presentation, period and
 * aux number from the caller. Pacientes' buffer must already hold the patient.
 */
#include "factura/run/line_start.h"

#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"

namespace factura {

void fillPatientLine(const PatientLine& f) {
    const auto& PAC = rec::Pacientes();
    const auto& FAC1 = rec::FacCue();
    const rt::Record& p = rt::fileOf(PAC).rec();
    rt::Record& l = rt::fileOf(FAC1).rec();
    // Clearing first means every field not set below starts empty on each line.
    l.clear();
    l.set(FAC1.CENTRO, f.centre);
    l.set(FAC1.CODIGOMUTUAL, f.coverage);
    l.setFrom(FAC1.CODIGOAFILIADO, p, PAC.NROAFILIADO);
    l.setFrom(FAC1.LETRA, p, PAC.LETRA);
    l.setFrom(FAC1.CUIT, p, PAC.CUIT);
    l.setFrom(FAC1.NOMBRE, p, PAC.NOMBRE);
    l.set(FAC1.PRESENTACION, f.presentation);
    l.set(FAC1.PERIODO, f.period);
    l.setFrom(FAC1.TIPODIALISIS, p, PAC.TIPODIALISIS);
    l.setFrom(FAC1.TIPOPACIENTE, p, PAC.TIPOPACIENTE);
    l.set(FAC1.ESPACIENTE, 1);
    l.setFrom(FAC1.TIPODOC, p, PAC.TIPODOC);
    l.setFrom(FAC1.NRODOC, p, PAC.NRODOC);
    l.setFrom(FAC1.ESTADOPACIENTE, p, PAC.ESTADO);
    l.set(FAC1.OTRONUMAUX1, f.auxNumber);
    l.setFrom(FAC1.SESIONES, p, PAC.SESIONES);
}

}  // namespace factura
