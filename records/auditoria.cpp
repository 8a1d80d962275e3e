#include "records/auditoria.h"

namespace rec {

const AuditoriaFile& Auditoria() {
    static const AuditoriaFile file;
    return file;
}

}  // namespace rec
