/*
 * FacCueConf hands out one lazily built FacCueConfFile and is listed through Registered.
 */
#include "records/fac_cue_conf.h"
#include "records/registry.h"

namespace rec {

const FacCueConfFile& FacCueConf() {
    static const FacCueConfFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FacCueConf)};
}  // namespace

}  // namespace rec
