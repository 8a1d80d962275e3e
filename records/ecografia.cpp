/*
 * Ecografia() returns one EcografiaFile built on first use, and a file-local Registered entry
 * receives the accessor.
 */
#include "records/ecografia.h"
#include "records/registry.h"

namespace rec {

const EcografiaFile& Ecografia() {
    static const EcografiaFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Ecografia)};
}  // namespace

}  // namespace rec
