#include "records/fac_cue_conf.h"

namespace rec {

const FacCueConfFile& FacCueConf() {
    static const FacCueConfFile file;
    return file;
}

}  // namespace rec
