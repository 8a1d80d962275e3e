#pragma once
// PACIENTESAGUDOS and CONSULTASIOSFA: the centre's acute-dialysis patients and its medical
// consultation patients (coverage 5703), both kept in PacientesAgudos and told apart by
// its consultation mark. One list and one form declaration serve both; the acute and
// consultation invoices read what they keep.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void PACIENTESAGUDOS();
void UPDATEPACIENTESAGUDOS();
void CONSULTASIOSFA();
void UPDATECONSULTASIOSFA();

namespace patients {

enum class AcuteKind { Acute, Consultation };

inline constexpr int kConsultationCoverage = 5703;

const sh::browse::BrowseDecl& acuteList(AcuteKind kind);
const sh::browse::FormDecl& acuteForm(AcuteKind kind);

}  // namespace patients

}  // namespace matriz
