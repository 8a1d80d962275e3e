#include "records/conductores.h"

namespace rec {

const ConductoresFile& Conductores() {
    static const ConductoresFile file;
    return file;
}

}  // namespace rec
