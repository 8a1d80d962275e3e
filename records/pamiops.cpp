/*
 * Builds the PAMIOPS declaration once, on first call, and hands its accessor to Registered.
 */
#include "records/pamiops.h"
#include "records/registry.h"

namespace rec {

const PamiOpsFile& PAMIOPS() {
    static const PamiOpsFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PAMIOPS)};
}  // namespace

}  // namespace rec
