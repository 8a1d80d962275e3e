/*
 * Keeps the single TempExpDatos declaration, built on first call, and lists it in the registry.
 */
#include "records/temp_exp_datos.h"
#include "records/registry.h"

namespace rec {

const TempExpDatosFile& TempExpDatos() {
    static const TempExpDatosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempExpDatos)};
}  // namespace

}  // namespace rec
