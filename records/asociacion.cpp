#include "records/asociacion.h"

namespace rec {

const AsociacionFile& Asociacion() {
    static const AsociacionFile file;
    return file;
}

}  // namespace rec
