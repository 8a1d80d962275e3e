#include "records/opt_mov.h"

namespace rec {

const OPTMovFile& OPTMov() {
    static const OPTMovFile file;
    return file;
}

}  // namespace rec
