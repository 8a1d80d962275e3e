/*
 * Builds the Pac_ops declaration once, on first call, and registers its accessor.
 */
#include "records/pac_ops.h"
#include "records/registry.h"

namespace rec {

const PacOpsFile& Pac_ops() {
    static const PacOpsFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Pac_ops)};
}  // namespace

}  // namespace rec
