#include "records/parametros.h"

namespace rec {

const ParametrosFile& Parametros() {
    static const ParametrosFile f;
    return f;
}

}  // namespace rec
