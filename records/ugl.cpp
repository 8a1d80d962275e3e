#include "records/ugl.h"

namespace rec {

const UGLFile& UGL() {
    static const UGLFile file;
    return file;
}

}  // namespace rec
