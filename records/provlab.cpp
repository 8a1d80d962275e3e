/*
 * Holds the one ProvLab declaration and registers it with the file list.
 */
#include "records/provlab.h"
#include "records/registry.h"

namespace rec {

const ProvLabFile& ProvLab() {
    static const ProvLabFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(ProvLab)};
}  // namespace

}  // namespace rec
