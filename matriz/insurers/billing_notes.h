#pragma once
// A coverage's billing notes: DATOSFACTURACION opens the notes' form at once for the
// coverage, or says there are none; UPDTOSFACTURACION edits the text.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

inline constexpr const char* kNoNotes = "SIN DATOS PARA MOSTRAR";

void DATOSFACTURACION(double coverage);
void UPDTOSFACTURACION();

namespace insurers {

// The notes of `coverage`; the window asks no right.
sh::browse::BrowseDecl datosFacturacion(short coverage);
const sh::browse::FormDecl& updtosFacturacion();

}  // namespace insurers

}  // namespace matriz
