#include "records/fac_cue.h"

namespace rec {

const FacCueFile& FacCue() {
    static const FacCueFile file;
    return file;
}

}  // namespace rec
