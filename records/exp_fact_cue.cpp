/*
 * One EXPFactCueFile, created on the first call and shared after that; Registered gets the
 * accessor.
 */
#include "records/exp_fact_cue.h"
#include "records/registry.h"

namespace rec {

const EXPFactCueFile& EXPFactCue() {
    static const EXPFactCueFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(EXPFactCue)};
}  // namespace

}  // namespace rec
