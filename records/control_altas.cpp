#include "records/control_altas.h"

namespace rec {

const ControlAltasFile& ControlAltas() {
    static const ControlAltasFile file;
    return file;
}

}  // namespace rec
