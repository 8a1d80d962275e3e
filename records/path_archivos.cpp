#include "records/path_archivos.h"

namespace rec {

const PathArchivosFile& PathArchivos() {
    static const PathArchivosFile f;
    return f;
}

}  // namespace rec
