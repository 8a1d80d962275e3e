/*
 * Builds the single FacCueAsocFile on first call; Registered is given the FacCueAsoc accessor.
 */
#include "records/fac_cue_asoc.h"
#include "records/registry.h"

namespace rec {

const FacCueAsocFile& FacCueAsoc() {
    static const FacCueAsocFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FacCueAsoc)};
}  // namespace

}  // namespace rec
