#include "records/firmantes_planillas.h"

namespace rec {

const FirmantesPlanillasFile& FirmantesPlanillas() {
    static const FirmantesPlanillasFile file;
    return file;
}

}  // namespace rec
