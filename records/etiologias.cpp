#include "records/etiologias.h"

namespace rec {

const EtiologiasFile& Etiologias() {
    static const EtiologiasFile file;
    return file;
}

}  // namespace rec
