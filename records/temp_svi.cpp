/*
 * Builds the TempSVI definition once, on first call, and hands its accessor to Registered at load.
 */
#include "records/temp_svi.h"
#include "records/registry.h"

namespace rec {

const TempSviFile& TempSvi() {
    static const TempSviFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempSvi)};
}  // namespace

}  // namespace rec
