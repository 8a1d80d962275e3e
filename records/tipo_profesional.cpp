#include "records/tipo_profesional.h"

namespace rec {

const TipoProfesionalFile& TipoProfesional() {
    static const TipoProfesionalFile file;
    return file;
}

}  // namespace rec
