#include "records/hclinicas_c.h"

namespace rec {

const HClinicasCFile& HClinicasC() {
    static const HClinicasCFile file;
    return file;
}

}  // namespace rec
