/*
 * Builds DependenciasFile once, on the first call, and hands Dependencias to Registered at
 * start-up.
 */
#include "records/dependencias.h"
#include "records/registry.h"

namespace rec {

const DependenciasFile& Dependencias() {
    static const DependenciasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Dependencias)};
}  // namespace

}  // namespace rec
