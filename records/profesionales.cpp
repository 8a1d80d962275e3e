#include "records/profesionales.h"

namespace rec {

const ProfesionalesFile& Profesionales() {
    static const ProfesionalesFile file;
    return file;
}

}  // namespace rec
