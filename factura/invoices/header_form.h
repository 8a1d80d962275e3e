#pragma once
// UPDATEFACTURA: the invoice header form. The clerk dates the invoice, chooses its voucher
// type and types its voucher numbers; the body panel under them shows the invoice's lines
// summed for the coverage. "Aceptar" normalises the numbers to twelve digits, refuses one
// that another invoice of the centre carries and runs the checks of the coverage's billing
// type. Called with the delete request it deletes the header (refused while it has lines).
#include <string>

#include "shared/browse/form_declaration.h"

namespace factura::invoices {

inline constexpr const char* kDateAfterToday = "La Fecha no puede ser superior a la corriente ...";
inline constexpr const char* kNumberMissing = "Ingrese el Nro. de Factura";
inline constexpr const char* kTypeMissing = "Determine el Tipo de Factura...";
inline constexpr const char* kNoCoverage = "Error al localizar Cobertura .... Abortando";
inline constexpr const char* kCodesNotLogged = "Error al loguear tablas para actualizar CODIGOS FACTURACIÓN O.S.";
inline constexpr const char* kCodeNotCleared = "Error al actualizar registro paciente - CODIGO FACTURACIÓN O.S.";
inline constexpr const char* kNotAnInvoice = "Comprobante NO válido como factura";

const sh::browse::FormDecl& headerForm();

// The insurer billing code of every patient billed on invoice `code` blanked (and, for
// coverage 5004, the module's first text), inside the caller's unit of work. False after
// its message when a write failed.
bool clearInsurerCodes(long code);

void UPDATEFACTURA();

}  // namespace factura::invoices
