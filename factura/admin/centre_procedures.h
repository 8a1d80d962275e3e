#pragma once
// The menu's procedures over a whole centre, each behind the administrator's right.
#include "factura/admin/code_window.h"

namespace factura::admin {

void REMOVERFACCENTRO();
void CAMBIACODIGO();
// The copy's window: the two centres looked up in Centros, and "  Actualizar".
CodeWindowDecl centreCopyWindow();
void WINTRANSFACTURA();

}  // namespace factura::admin
