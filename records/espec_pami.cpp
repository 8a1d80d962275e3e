#include "records/espec_pami.h"

namespace rec {

const EspecPamiFile& EspecPami() {
    static const EspecPamiFile file;
    return file;
}

}  // namespace rec
