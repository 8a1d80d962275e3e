/*
 * Defines the shared declaration of each posting file as a function-local static. AliasVentas and
 * AliasCompras reuse the Ventas and Compras layouts under their own names and prefixes. All nine
 * accessors are wrapped in Registered entries in an anonymous-namespace array, which is built
 * during static initialisation.
 */
#include "records/accounting_posting.h"
#include "records/registry.h"

namespace rec {

const VentasFile& Ventas() {
    static const VentasFile file;
    return file;
}

const VentasFile& AliasVentas() {
    static const VentasFile file("AliasVentas", "ALI12");
    return file;
}

const VenCtaFile& VenCta() {
    static const VenCtaFile file;
    return file;
}

const MovCabFile& MovCab() {
    static const MovCabFile file;
    return file;
}

const MovCueFile& MovCue() {
    static const MovCueFile file;
    return file;
}

const NumeraFile& Numera() {
    static const NumeraFile file;
    return file;
}

const SaldosFile& Saldos() {
    static const SaldosFile file;
    return file;
}

const ComprasFile& Compras() {
    static const ComprasFile file;
    return file;
}

const ComprasFile& AliasCompras() {
    static const ComprasFile file("AliasCompras", "ALI11");
    return file;
}

namespace {
const Registered registered[] = {
    Registered(Ventas), Registered(AliasVentas), Registered(VenCta),   Registered(MovCab),       Registered(MovCue),
    Registered(Numera), Registered(Saldos),      Registered(Compras), Registered(AliasCompras),
};
}  // namespace

}  // namespace rec
