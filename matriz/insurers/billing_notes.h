#pragma once
// A coverage's billing notes: DATOSFACTURACION opens the notes' form at once for the
// coverage, or says there are none; UPDTOSFACTURACION edits the text.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

inline constexpr const char* kNoNotes = "SIN DATOS PARA MOSTRAR";
// The door of the billing notes (shipped in the base doors).
inline constexpr short kBillingNotesDoor = 11;

void DATOSFACTURACION(double coverage);
void UPDTOSFACTURACION();

namespace insurers {

const sh::browse::BrowseDecl& datosFacturacion();
const sh::browse::FormDecl& updtosFacturacion();

}  // namespace insurers

}  // namespace matriz
