#include "records/pacientes_agudos.h"

namespace rec {

const PacientesAgudosFile& PacientesAgudos() {
    static const PacientesAgudosFile file;
    return file;
}

}  // namespace rec
