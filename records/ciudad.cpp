/*
 * Returns one CiudadFile, built on the first call, and passes Ciudad to Registered at start-up.
 */
#include "records/ciudad.h"
#include "records/registry.h"

namespace rec {

const CiudadFile& Ciudad() {
    static const CiudadFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Ciudad)};
}  // namespace

}  // namespace rec
