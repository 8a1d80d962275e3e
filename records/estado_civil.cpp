#include "records/estado_civil.h"

namespace rec {

const EstadoCivilFile& EstadoCivil() {
    static const EstadoCivilFile file;
    return file;
}

}  // namespace rec
