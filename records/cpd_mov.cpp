#include "records/cpd_mov.h"

namespace rec {

const CPDMovFile& CPDMov() {
    static const CPDMovFile file;
    return file;
}

}  // namespace rec
