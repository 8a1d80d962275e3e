#include "records/otros_acceso_vascular.h"

namespace rec {

const OtrosAccesoVascularFile& OtrosAccesoVascular() {
    static const OtrosAccesoVascularFile file;
    return file;
}

}  // namespace rec
