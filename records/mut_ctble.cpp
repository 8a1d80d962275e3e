#include "records/mut_ctble.h"

namespace rec {

const MutCtbleFile& MutCtble() {
    static const MutCtbleFile file;
    return file;
}

}  // namespace rec
