#pragma once
// "  Contabilizar" of the billing window, shown only to a user holding the posting door:
// the clerk chooses between posting the highlighted invoice whole (one sale, CONTABILIZAR)
// and by parts, through the per-part posting of its coverage's family (WINIPAM for
// APROSS, WINPROFE for the federal programme, WINRESTO for every other coverage).
#include <functional>

#include "factura/accounting/parts.h"
#include "factura/accounting/posting_windows.h"

namespace factura::accounting {

inline constexpr const char* kAskWholeOrParts =
    "Ud. desea contabilizar la factura seleccionada:||FACTURA COMPLETA: una única venta por el total de la "
    "factura|POR PARTES: una venta por cada parte (módulos, traslados ...)";

// The per-part posting's window for invoice `code` of `coverage`.
using PartWindow = std::function<void(Family family, long code, short coverage)>;
// WINIPAM, WINPROFE or WINRESTO, by the family.
void partWindow(Family family, long code, short coverage);

// The button on the header in FactCab's buffer (its code), on the billing window's day:
// the accounting folder as the settings have it now. A whole posting that fails ends the
// window (rt::EndWindow).
void CONTABILIZARFACTURA(PostingWindows& windows, long today, const PartWindow& parts = partWindow);

}  // namespace factura::accounting
