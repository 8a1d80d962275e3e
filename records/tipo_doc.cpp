#include "records/tipo_doc.h"

namespace rec {

const TipoDocFile& TipoDoc() {
    static const TipoDocFile file;
    return file;
}

}  // namespace rec
