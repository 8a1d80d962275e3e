/*
 * Capacitacion() yields one CapacitacionFile, built on the first call, and a file-local Registered
 * entry is given the accessor.
 */
#include "records/capacitacion.h"
#include "records/registry.h"

namespace rec {

const CapacitacionFile& Capacitacion() {
    static const CapacitacionFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Capacitacion)};
}  // namespace

}  // namespace rec
