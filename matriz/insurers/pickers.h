#pragma once
// The pickers of the coverages: coverages through AliasMutuales (the billing window's),
// departments (read only from the coverage form), and the accounting system's third
// parties, accounts that take postings and voucher types.
#include "shared/browse/declaration.h"

namespace matriz {

void SELECTALIASMUTUALES();
void SELECTDEPARTAMENTOS();
void SELECTTERCEROS();
void SELECTCTA();
void SELECTCOMPROBANTES();

namespace insurers {

const sh::browse::BrowseDecl& selectAliasMutuales();
const sh::browse::BrowseDecl& selectDepartamentos();
const sh::browse::BrowseDecl& selectTerceros();
const sh::browse::BrowseDecl& selectCta();
const sh::browse::BrowseDecl& selectComprobantes();

}  // namespace insurers

}  // namespace matriz
