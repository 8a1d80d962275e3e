/*
 * Builds PacComplementos and AliasPacComplemenbtos once each, on first call; both share one layout
 * and PacComplementos.tps, differ only in name and prefix, and both are registered.
 */
#include "records/pac_complementos.h"
#include "records/registry.h"

namespace rec {

const PacComplementosFile& PacComplementos() {
    static const PacComplementosFile file;
    return file;
}

const PacComplementosFile& AliasPacComplemenbtos() {
    static const PacComplementosFile file("AliasPacComplemenbtos", "ALI22");
    return file;
}

namespace {
const Registered registered[] = {Registered(PacComplementos), Registered(AliasPacComplemenbtos)};
}  // namespace

}  // namespace rec
