#include "records/fac_cue_asoc.h"

namespace rec {

const FacCueAsocFile& FacCueAsoc() {
    static const FacCueAsocFile file;
    return file;
}

}  // namespace rec
