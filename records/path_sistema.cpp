#include "records/path_sistema.h"

namespace rec {

const PathSistemaFile& PathSistema() {
    static const PathSistemaFile f;
    return f;
}

}  // namespace rec
