/*
 * Two FacCue declarations on FacCD13.tps, each built once; neither is passed to Registered.
 */
#include "records/fac_cue.h"

namespace rec {

const FacCueFile& FacCue() {
    static const FacCueFile file;
    return file;
}

const FacCueFile& AliasFacCue() {
    static const FacCueFile file("AliasFacCue", "AFC");
    return file;
}

}  // namespace rec
