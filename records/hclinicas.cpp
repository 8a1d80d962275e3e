#include "records/hclinicas.h"

namespace rec {

const HClinicasFile& HClinicas() {
    static const HClinicasFile file;
    return file;
}

}  // namespace rec
