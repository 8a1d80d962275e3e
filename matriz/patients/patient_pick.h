#pragma once
// The entries of a form whose rows name their patient themselves (orders, incentive
// reports), when it is opened from a list of the whole centre: coverage, affiliate number
// and, where the file keys by it, letter; a button that picks the patient from the patient
// list; his name. Fixed on a change, and on an insert for the patient in hand.
#include <functional>
#include <optional>
#include <vector>

#include "matriz/patients/patient_rows.h"
#include "shared/browse/form_declaration.h"
#include "shared/browse/form_logic.h"

namespace matriz::patients {

struct PatientPick {
    IdentityFields at;
    // The file keeps the letter; without it, rows are looked up with the letter blank
    // and name the patient by coverage and affiliate number alone.
    bool letter = true;
    // The button offers the centre's patients of the coverages of this billing type (0: all
    // of them), as the coverages stand when the list opens.
    long billingType = 0;
};

inline constexpr const char* kUnknownPatient =
    "No hay un paciente del centro con esa cobertura y número de afiliado: elíjalo con el botón \"Paciente...\"";

std::vector<sh::browse::FormField> patientEntries(const PatientPick& pick);
// A new row: the centre, and the identity of the patient in hand.
void primeIdentity(sh::browse::FormLogic& form, const PatientPick& pick);
// The centre's patient the row names.
std::optional<rt::Record> patientOf(const rt::Record& row, const PatientPick& pick);
// On "Aceptar": false, after its message, while the row names no patient of the centre.
bool patientKnown(sh::browse::FormLogic& form, const PatientPick& pick);

}  // namespace matriz::patients
