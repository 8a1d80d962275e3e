#include "records/ciudad.h"

namespace rec {

const CiudadFile& Ciudad() {
    static const CiudadFile file;
    return file;
}

}  // namespace rec
