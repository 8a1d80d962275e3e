#pragma once
// A patient's billing data (PacModul, the "módulo especial de facturación"): the module
// and its type, the distance, the extras and the marks the billing runs read; for PAMI and
// PNC (billing type 7) the transport kind, ambulance and interruption data under their own
// names. Opened from the patient list for the highlighted patient: on its row, or on a new
// one.
#include "runtime/storage/record.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void UPDATEPACMODUL();

namespace patients {

// The billing data of this patient (a Pacientes record): changed when it exists, else added.
void billingDataOf(const rt::Record& patient);
// Its first half: the row (or a new one) in the PacModul buffer; the request to open it
// with. The caller keeps PacModul open until the form has run.
long billingDataRequest(const rt::Record& patient);

const sh::browse::FormDecl& billingDataForm();

// A patient whose runs price his module has to name it.
inline constexpr const char* kModuleMissing = "Ingrese el módulo del paciente.";

// A module that the patient's coverage does not price, as the check words it.
std::string unknownModule(std::string_view module, long type);

}  // namespace patients

}  // namespace matriz
