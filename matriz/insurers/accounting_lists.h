#pragma once
// The stand-in's lists of third parties, accounts and voucher types: the pickers' own lists
// with "&Agregar" and "&Cambiar" over a form each. A code, once saved, stays: the
// parameters that name it keep pointing at the same record, so nothing is deleted either.
// The menu opens them; in the stand-in the pickers list through them.
#include "matriz/insurers/accounting_files.h"
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void ABMTERCEROS();
void UPDATETERCEROS();
void ABMPLANCTA();
void UPDATEPLANCTA();
void ABMCOMPROBANTES();
void UPDATECOMPROBANTES();

namespace insurers {

// The stand-in's list of the file (TercerosName, PlanCtaName or CompteName).
const sh::browse::BrowseDecl& standInList(AccountingName file);
const sh::browse::FormDecl& updateTerceros();
const sh::browse::FormDecl& updatePlanCta();
const sh::browse::FormDecl& updateComprobantes();

// A list of the accounting system over `file` (its picker, or in the stand-in its list) with
// the names `names` set and the file open, as of `today`; the request is the caller's.
void runAccountingList(AccountingName file, unsigned names, long today);

}  // namespace insurers

}  // namespace matriz
