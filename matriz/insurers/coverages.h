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

}  // namespace insurers

}  // namespace matriz
