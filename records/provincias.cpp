/*
 * Builds the Provincias declaration on first call and registers its accessor for allFiles.
 */
#include "records/provincias.h"
#include "records/registry.h"

namespace rec {

const ProvinciasFile& Provincias() {
    static const ProvinciasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Provincias)};
}  // namespace

}  // namespace rec
