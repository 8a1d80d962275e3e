/*
 * Builds the PacLab declaration once, on first call, and registers its accessor.
 */
#include "records/pac_lab.h"
#include "records/registry.h"

namespace rec {

const PacLabFile& PacLab() {
    static const PacLabFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacLab)};
}  // namespace

}  // namespace rec
