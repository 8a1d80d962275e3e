#pragma once
// The system's counters (Numerador): BROWSENUMERADORES lists them and lets an administrator
// correct one, after a warning, through UPDATENUMERADOR. Counters are never added or
// deleted by hand: the procedures that use them create them.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace factura::admin {

inline constexpr const char* kAskCounterChange =
    "CAMBIAR UN NUMERADOR PUEDE IMPLICAR|LA PERDIDA DE INTEGRIDAD DE DATOS DEL|SISTEMA Y POSIBLEMENTE DEJE DE "
    "FUNCIONAR ||REALMENTE DESEA CONTINUAR";

const sh::browse::BrowseDecl& counterList();
const sh::browse::FormDecl& counterForm();

void BROWSENUMERADORES();
void UPDATENUMERADOR();

}  // namespace factura::admin
