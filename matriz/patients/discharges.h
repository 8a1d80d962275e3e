#pragma once
// A patient's discharges and re-admissions (Egresos), as the billing runs read them: kind,
// date, whether the month of the discharge is still billed, and the last dialysis. Listed
// for the patient highlighted in the patient list.
#include "matriz/patients/patient_rows.h"
#include "runtime/storage/record.h"
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void UPDATEEGRESOS();

namespace patients {

enum DischargeField { EgrTipo, EgrFecha, EgrMotivo, EgrFacturaMes, EgrUltimaDialisis };

// The list of this patient's rows (a Pacientes record).
sh::browse::BrowseDecl dischargesList(const rt::Record& patient);
const sh::browse::FormDecl& dischargeForm();
void dischargesOf(const rt::Record& patient);

// The patient whose rows the discharge form adds on this thread, while it lives.
using DischargesOf = PatientInHand;

}  // namespace patients

}  // namespace matriz
