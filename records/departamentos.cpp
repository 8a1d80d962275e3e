#include "records/departamentos.h"
#include "records/registry.h"

namespace rec {

const DepartamentosFile& Departamentos() {
    static const DepartamentosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Departamentos)};
}  // namespace

}  // namespace rec
