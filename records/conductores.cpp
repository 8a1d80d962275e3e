/*
 * Conductores() builds one ConductoresFile on the first call, and Registered receives the accessor
 * at start-up.
 */
#include "records/conductores.h"
#include "records/registry.h"

namespace rec {

const ConductoresFile& Conductores() {
    static const ConductoresFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Conductores)};
}  // namespace

}  // namespace rec
