#include "records/capacitacion.h"

namespace rec {

const CapacitacionFile& Capacitacion() {
    static const CapacitacionFile file;
    return file;
}

}  // namespace rec
