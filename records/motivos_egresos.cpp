#include "records/motivos_egresos.h"

namespace rec {

const MotivosEgresosFile& MotivosEgresos() {
    static const MotivosEgresosFile file;
    return file;
}

}  // namespace rec
