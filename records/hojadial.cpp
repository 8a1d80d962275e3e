/*
 * One HOJADIALFile is built on the first HOJADIAL call; Registered is given the accessor.
 */
#include "records/hojadial.h"
#include "records/registry.h"

namespace rec {

const HOJADIALFile& HOJADIAL() {
    static const HOJADIALFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(HOJADIAL)};
}  // namespace

}  // namespace rec
