#include "records/otros_pacientes.h"

namespace rec {

const OtrosPacientesFile& OtrosPacientes() {
    static const OtrosPacientesFile file;
    return file;
}

}  // namespace rec
