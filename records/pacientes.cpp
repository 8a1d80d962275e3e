#include "records/pacientes.h"
#include "records/registry.h"

namespace rec {

const PacientesFile& Pacientes() {
    static const PacientesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Pacientes)};
}  // namespace

}  // namespace rec
