#include "records/egresos.h"

namespace rec {

const EgresosFile& Egresos() {
    static const EgresosFile file;
    return file;
}

}  // namespace rec
