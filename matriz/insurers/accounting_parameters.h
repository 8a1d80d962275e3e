#pragma once
// A coverage's accounting parameters at the current centre: the list "Parámetros
// Contables Deudores", which opens its form at once on the centre's record or on a new one.
#include <string>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

// The door of the accounting parameters (shipped in the base doors).
inline constexpr short kAccountingParametersDoor = 10;

void MUTPARCONTABLES(short coverage, const std::string& name);
void UPMUTPARCTBLES();

namespace insurers {

const sh::browse::BrowseDecl& mutParContables();
const sh::browse::FormDecl& upMutParCtbles();

}  // namespace insurers

}  // namespace matriz
