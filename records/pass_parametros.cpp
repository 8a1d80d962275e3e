#include "records/pass_parametros.h"

namespace rec {

const PassParametrosFile& PassParametros() {
    static const PassParametrosFile f;
    return f;
}

}  // namespace rec
