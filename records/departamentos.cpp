/*
 * Returns the one DepartamentosFile, built on the first Departamentos() call.
 */
#include "records/departamentos.h"

namespace rec {

const DepartamentosFile& Departamentos() {
    static const DepartamentosFile file;
    return file;
}

}  // namespace rec
