/*
 * DatosDialisis() builds one DatosDialisisFile on the first call, and Registered is given the
 * accessor during static initialisation.
 */
#include "records/datos_dialisis.h"
#include "records/registry.h"

namespace rec {

const DatosDialisisFile& DatosDialisis() {
    static const DatosDialisisFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(DatosDialisis)};
}  // namespace

}  // namespace rec
