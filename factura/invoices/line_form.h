#pragma once
// UDDATEFACCUE: the invoice line form. It warns before a line's amount or sessions are
// changed by hand and confirms a deletion twice; the line and its header's total are
// written together, so the header always holds the sum of its lines.
#include <cstdint>

#include "shared/browse/form_declaration.h"

namespace factura::invoices {

inline constexpr const char* kAskLineDelete = "A continuación se ELIMINARÁ, |el registro seleccionado|Está Ud. de Acuerdo ?";
inline constexpr const char* kAskAmountChange =
    "Ud. ha modificado el importe/Sesiones a facturar, |la modificación del mismo puede ocasionarle|GRAVES "
    "inconvenientes con la Obra Social ....|Está Ud. de Acuerdo ?";

// 1 once the clerk answered "Continuar" to the change or the deletion warning; read by the
// billing window right after the form returns.
extern std::uint8_t LINEAMODIFICADA;

const sh::browse::FormDecl& lineForm();

void UDDATEFACCUE();

}  // namespace factura::invoices
