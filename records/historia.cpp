#include "records/historia.h"

namespace rec {

const HISTORIAFile& HISTORIA() {
    static const HISTORIAFile file;
    return file;
}

}  // namespace rec
