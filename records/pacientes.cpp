#include "records/pacientes.h"

namespace rec {

const PacientesFile& Pacientes() {
    static const PacientesFile file;
    return file;
}

}  // namespace rec
