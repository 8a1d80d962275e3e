#include "records/pac_sesiones_mov.h"

namespace rec {

const PacSesionesMovFile& PacSesionesMov() {
    static const PacSesionesMovFile file;
    return file;
}

}  // namespace rec
