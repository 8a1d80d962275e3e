#pragma once
// The coverages: the list "COBERTURAS" (menu item and the system's coverage lookup) with
// its form over one coverage, five tabs whose Facturación lines follow the billing type.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void ABMMUTUALES();
void UPDATEMUTUALES();

namespace insurers {

inline constexpr const char* kNoBillingModules = "Esta cobertura NO posee Módulos de Facturación";

const sh::browse::BrowseDecl& abmMutuales();
const sh::browse::FormDecl& updateMutuales();

// The billing modules of a coverage (ABMMODULOS of the patients' library); until that
// library is at hand the call answers that the procedure is not defined.
void setBillingModules(void (*modules)(short coverage));

}  // namespace insurers

}  // namespace matriz
