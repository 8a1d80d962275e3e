/*
 * Builds CPDMovFile once, on the first call, and passes CPDMov to Registered at start-up.
 */
#include "records/cpd_mov.h"
#include "records/registry.h"

namespace rec {

const CPDMovFile& CPDMov() {
    static const CPDMovFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(CPDMov)};
}  // namespace

}  // namespace rec
