#include "records/motivos_alta.h"

namespace rec {

const MotivosAltaFile& MotivosAlta() {
    static const MotivosAltaFile file;
    return file;
}

}  // namespace rec
