#include "records/centros.h"

namespace rec {

const CentrosFile& Centros() {
    static const CentrosFile file;
    return file;
}

}  // namespace rec
