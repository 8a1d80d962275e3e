#include "records/mutuales.h"

namespace rec {

const MutualesFile& Mutuales() {
    static const MutualesFile file;
    return file;
}

}  // namespace rec
