#include "records/fac_cue.h"
#include "records/registry.h"

namespace rec {

const FacCueFile& FacCue() {
    static const FacCueFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FacCue)};
}  // namespace

}  // namespace rec
