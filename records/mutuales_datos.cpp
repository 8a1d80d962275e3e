/*
 * Builds the single MutualesDatosFile on first call and passes its accessor to Registered during
 * static initialization.
 */
#include "records/mutuales_datos.h"
#include "records/registry.h"

namespace rec {

const MutualesDatosFile& MutualesDatos() {
    static const MutualesDatosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MutualesDatos)};
}  // namespace

}  // namespace rec
