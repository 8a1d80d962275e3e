#include "records/dependencias.h"

namespace rec {

const DependenciasFile& Dependencias() {
    static const DependenciasFile file;
    return file;
}

}  // namespace rec
