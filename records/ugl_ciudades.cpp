#include "records/ugl_ciudades.h"

namespace rec {

const UGLciudadesFile& UGLciudades() {
    static const UGLciudadesFile file;
    return file;
}

}  // namespace rec
