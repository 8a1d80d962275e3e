/*
 * Keeps one HHOJADIALFile built on first call and passes HHOJADIAL to Registered.
 */
#include "records/hhojadial.h"
#include "records/registry.h"

namespace rec {

const HHOJADIALFile& HHOJADIAL() {
    static const HHOJADIALFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(HHOJADIAL)};
}  // namespace

}  // namespace rec
