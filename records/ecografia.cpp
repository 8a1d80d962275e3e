#include "records/ecografia.h"

namespace rec {

const EcografiaFile& Ecografia() {
    static const EcografiaFile file;
    return file;
}

}  // namespace rec
