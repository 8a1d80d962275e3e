#pragma once
// The quality-incentive laboratory reports (PROVLAB): one per patient and billed month,
// as the type-7 run requires for a chronic module and the exchange file writes into its
// laboratory lines. Listed for the centre from "Facturación / 3. Integración de Datos -
// Incentivos de Calidad" (and its toolbar button). Every reader looks a report up with
// the letter blank, so a report names its patient by coverage and affiliate number.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void BROWSEINC();
void UPDATEPROVLAB();

namespace patients {

inline constexpr const char* kIncentivePeriodMissing = "Ingrese el periodo (mes facturado) del informe.";

const sh::browse::BrowseDecl& incentivesList();
const sh::browse::FormDecl& incentiveForm();

}  // namespace patients

}  // namespace matriz
