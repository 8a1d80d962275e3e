#include "records/exp_fact_cue.h"

namespace rec {

const EXPFactCueFile& EXPFactCue() {
    static const EXPFactCueFile file;
    return file;
}

}  // namespace rec
