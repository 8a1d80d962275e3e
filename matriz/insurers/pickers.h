#pragma once
// The pickers of the coverages: coverages through AliasMutuales (the billing window's),
// departments (read only from the coverage form), and the accounting system's third
// parties, accounts that take postings and voucher types.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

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

// A form field's lookup in the accounting system, with its picker and the name shown
// beside it: a third party (TER1:DESCRIP), a voucher type (Com:DESCRIP), an account
// (Pla:DESCRIPCION). The files are read only while something holds them open.
sh::browse::Lookup thirdPartyLookup();
sh::browse::Lookup voucherLookup();
sh::browse::Lookup accountLookup();

}  // namespace insurers

}  // namespace matriz
