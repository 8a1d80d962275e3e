#include "records/pac_sesiones.h"

namespace rec {

const PacSesionesFile& PacSesiones() {
    static const PacSesionesFile file;
    return file;
}

}  // namespace rec
