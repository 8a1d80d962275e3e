#include "records/rangos_laboratorio.h"

namespace rec {

const RangosLaboratorioFile& RangosLaboratorio() {
    static const RangosLaboratorioFile file;
    return file;
}

}  // namespace rec
