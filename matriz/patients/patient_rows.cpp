/*
 * Shares the four-field patient identity between a patient's row files: ofPatient compares those
 * fields and takeIdentity copies them. PatientInHand keeps its own copy of a patient in a
 * thread-local pointer and puts back the previous pointer when it is destroyed, so nested windows
 * stack. oneRowRequest writes the identity into a file's buffer, keeps the patient's name for
 * rowPatientLine, and returns change or insert depending on whether the key read finds a row.
 */
#include "matriz/patients/patient_rows.h"

#include "records/pacientes.h"
#include "records/globals.h"
#include "runtime/values/fixed_string.h"

namespace matriz::patients {

namespace {

// Points at the innermost living PatientInHand's own copy, never at the caller's record; null
// outside any.
thread_local const rt::Record* inHand = nullptr;
thread_local std::string rowPatient;

}  // namespace

bool ofPatient(const rt::Record& row, const IdentityFields& at, const rt::Record& patient) {
    const auto& P = rec::Pacientes();
    return row.sameValue(at.coverage, patient, P.CODIGOMUTUAL) && row.sameValue(at.affiliate, patient, P.NROAFILIADO) &&
           row.sameValue(at.letter, patient, P.LETRA) && row.sameValue(at.centre, patient, P.CODIGOCENTRO);
}

void takeIdentity(rt::Record& row, const IdentityFields& at, const rt::Record& patient) {
    const auto& P = rec::Pacientes();
    row.setFrom(at.coverage, patient, P.CODIGOMUTUAL);
    row.setFrom(at.affiliate, patient, P.NROAFILIADO);
    row.setFrom(at.letter, patient, P.LETRA);
    row.setFrom(at.centre, patient, P.CODIGOCENTRO);
}

long oneRowRequest(rt::DataFile& data, rt::Key key, const IdentityFields& at, const rt::Record& patient) {
    rowPatient = nameOf(patient);
    data.rec().clear();
    takeIdentity(data.rec(), at, patient);
    // Restored after a failed read, so the new row holds the identity alone, whatever the read
    // left in the buffer.
    const rt::Record identity = data.rec();
    if (data.get(key) == 0) return glo::ChangeRecord;
    data.rec() = identity;
    return glo::InsertRecord;
}

std::string rowPatientLine() { return "Paciente: " + rowPatient; }

// Saves the previous pointer before replacing it, so windows destroyed in reverse order each bring
// back their outer patient.
PatientInHand::PatientInHand(const rt::Record& patient) : patient_(patient), outer_(inHand) { inHand = &patient_; }

PatientInHand::~PatientInHand() { inHand = outer_; }

const rt::Record* PatientInHand::current() { return inHand; }

std::string nameOf(const rt::Record& patient) { return std::string(rt::clip(patient.getString(rec::Pacientes().NOMBRE))); }

}  // namespace matriz::patients
