#include "records/ayuda.h"

namespace rec {

const AyudaFile& Ayuda() {
    static const AyudaFile file;
    return file;
}

}  // namespace rec
