/*
 * Returns one AsociacionFile built on the first call, and a file-local Registered entry receives
 * the accessor.
 */
#include "records/asociacion.h"
#include "records/registry.h"

namespace rec {

const AsociacionFile& Asociacion() {
    static const AsociacionFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Asociacion)};
}  // namespace

}  // namespace rec
