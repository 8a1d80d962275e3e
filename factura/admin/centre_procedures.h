#pragma once
// The menu's procedures over a whole centre, each behind the administrator's right.
namespace factura::admin {

void REMOVERFACCENTRO();
void CAMBIACODIGO();
void WINTRANSFACTURA();

}  // namespace factura::admin
