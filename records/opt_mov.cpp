/*
 * Builds the OPTMov declaration once, on first call, and registers its accessor.
 */
#include "records/opt_mov.h"
#include "records/registry.h"

namespace rec {

const OPTMovFile& OPTMov() {
    static const OPTMovFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(OPTMov)};
}  // namespace

}  // namespace rec
