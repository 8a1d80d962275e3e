/*
 * Ctsvi() builds its CtsviFile once, on the first call, and hands Ctsvi to Registered.
 */
#include "records/ctsvi.h"
#include "records/registry.h"

namespace rec {

const CtsviFile& Ctsvi() {
    static const CtsviFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Ctsvi)};
}  // namespace

}  // namespace rec
