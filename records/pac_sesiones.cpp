#include "records/pac_sesiones.h"
#include "records/registry.h"

namespace rec {

const PacSesionesFile& PacSesiones() {
    static const PacSesionesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacSesiones)};
}  // namespace

}  // namespace rec
