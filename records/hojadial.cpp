#include "records/hojadial.h"

namespace rec {

const HOJADIALFile& HOJADIAL() {
    static const HOJADIALFile file;
    return file;
}

}  // namespace rec
