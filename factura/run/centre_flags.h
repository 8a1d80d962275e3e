#pragma once
// The current centre's flags a run prices with (the unfavourable zone, coverage 5501's
// zone), read from Centros by the centre's code; a centre without a row has none.
namespace rt {
struct Fld;
}

namespace factura {

long centreFlag(long centre, rt::Fld flag);

}  // namespace factura
