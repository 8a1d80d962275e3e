#pragma once
// A patient's laboratory report (PacLab), as the capita, type-4 and type-9 runs check it
// before they bill him: the report's date and its thirteen results. One report per
// patient, brought up to date each month; opened from the patient list for the
// highlighted patient, on his report or on a new one.
#include "runtime/storage/record.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void UPDATEPACLAB();

namespace patients {

// The report of this patient (a Pacientes record): changed when he has one, else added.
void labReportOf(const rt::Record& patient);
// Its first half: the report (or a new one) in the PacLab buffer; the request to open it
// with. The caller keeps PacLab open until the form has run.
long labReportRequest(const rt::Record& patient);

const sh::browse::FormDecl& labReportForm();

inline constexpr const char* kLabDateMissing = "Ingrese la fecha del informe de laboratorio.";

}  // namespace patients

}  // namespace matriz
