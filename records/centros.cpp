/*
 * Builds CentrosFile, with its layout-3 rename and dropped fillers, once on the first Centros()
 * call; Registered gets the accessor.
 */
#include "records/centros.h"
#include "records/registry.h"

namespace rec {

const CentrosFile& Centros() {
    static const CentrosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Centros)};
}  // namespace

}  // namespace rec
