#include "records/hhojadial.h"

namespace rec {

const HHOJADIALFile& HHOJADIAL() {
    static const HHOJADIALFile file;
    return file;
}

}  // namespace rec
