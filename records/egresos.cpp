/*
 * Builds EgresosFile once, on the first call, and passes Egresos to Registered at start-up.
 */
#include "records/egresos.h"
#include "records/registry.h"

namespace rec {

const EgresosFile& Egresos() {
    static const EgresosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Egresos)};
}  // namespace

}  // namespace rec
