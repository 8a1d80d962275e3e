#include "records/pac_sesiones_mov.h"
#include "records/registry.h"

namespace rec {

const PacSesionesMovFile& PacSesionesMov() {
    static const PacSesionesMovFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacSesionesMov)};
}  // namespace

}  // namespace rec
