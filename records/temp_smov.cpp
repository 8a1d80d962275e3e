/*
 * Builds the TempSMov definition once, on first call, and hands its accessor to Registered at
 * load.
 */
#include "records/temp_smov.h"
#include "records/registry.h"

namespace rec {

const TempSMovFile& TempSMov() {
    static const TempSMovFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempSMov)};
}  // namespace

}  // namespace rec
