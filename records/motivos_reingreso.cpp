#include "records/motivos_reingreso.h"

namespace rec {

const MotivosReIngresoFile& MotivosReIngreso() {
    static const MotivosReIngresoFile file;
    return file;
}

}  // namespace rec
