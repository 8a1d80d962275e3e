#include "records/mutuales_datos.h"

namespace rec {

const MutualesDatosFile& MutualesDatos() {
    static const MutualesDatosFile file;
    return file;
}

}  // namespace rec
