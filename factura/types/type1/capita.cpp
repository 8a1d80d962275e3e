/*
 * Returns the capita halved (divided by 2 to ten places, normalized) for flag 1, else whole.
 */
#include "factura/types/type1/capita.h"

namespace factura::type1 {

CapitaLine capitaLine(const rt::Decimal& capita, long halfFlag) {
    if (halfFlag == 1) return {rt::Decimal::divide(capita, rt::Decimal(2), 10).normalized(), "1/2 Mod."};
    return {capita, "Módulo"};
}

}  // namespace factura::type1
