#pragma once
// What the windows of one patient's own rows share (billing data, laboratory report,
// discharges, orders): the patient they were opened for, and the four identity fields that
// tie a row to him.
#include <string>

#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"

namespace matriz::patients {

// Where a file keeps the patient's identity (coverage, affiliate, letter, centre).
struct IdentityFields {
    rt::Fld coverage, affiliate, letter, centre;
};

// The row belongs to the patient (a Pacientes record).
bool ofPatient(const rt::Record& row, const IdentityFields& at, const rt::Record& patient);
// Writes the patient's identity into the row.
void takeIdentity(rt::Record& row, const IdentityFields& at, const rt::Record& patient);
// The patient's one row of the file (open) read into its buffer by `key`: change it. With
// none, the buffer holds a new row with the identity alone: add it.
long oneRowRequest(rt::DataFile& data, rt::Key key, const IdentityFields& at, const rt::Record& patient);
// "Paciente: NAME" of the patient oneRowRequest was last called for on this thread: the
// line above the fields of his one-row forms.
std::string rowPatientLine();

// The patient whose rows the windows of this thread list and add, while it lives.
class PatientInHand {
public:
    explicit PatientInHand(const rt::Record& patient);
    ~PatientInHand();
    PatientInHand(const PatientInHand&) = delete;
    PatientInHand& operator=(const PatientInHand&) = delete;

    // Null when no window of one patient is open.
    static const rt::Record* current();

private:
    rt::Record patient_;
    const rt::Record* outer_;
};

// "NAME" of the patient record, trailing blanks cut.
std::string nameOf(const rt::Record& patient);

}  // namespace matriz::patients
