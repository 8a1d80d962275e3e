#include "records/provincias.h"

namespace rec {

const ProvinciasFile& Provincias() {
    static const ProvinciasFile file;
    return file;
}

}  // namespace rec
