#include "records/fac_cue.h"
#include "records/registry.h"

namespace rec {

const FacCueFile& FacCue() {
    static const FacCueFile file;
    return file;
}

const FacCueFile& AliasFacCue() {
    static const FacCueFile file("AliasFacCue", "AFC");
    return file;
}

namespace {
const Registered registered[] = {Registered(FacCue), Registered(AliasFacCue)};
}  // namespace

}  // namespace rec
