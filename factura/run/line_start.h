#pragma once
// The identity every line of a patient carries, filled from Pacientes' buffer into a
// cleared line record, so that nothing of one patient reaches the next.
namespace factura {

struct PatientLine {
    int coverage;      // Loc:Cobertura
    long centre;       // GLO:Cuenta
    long period;       // LocPeriodo
    int presentation;  // 1, or the complement's
    long auxNumber;    // FAC1:OTRONUMAUX1: 1 on an original, 0 on a complement
};

// Clears FacCue's buffer and fills the patient's fields (sessions included, which the DPCA
// limit reads).
void fillPatientLine(const PatientLine& fields);

}  // namespace factura
