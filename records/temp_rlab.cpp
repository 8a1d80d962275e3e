#include "records/temp_rlab.h"
#include "records/registry.h"

namespace rec {

const TempRLabFile& TempRLab() {
    static const TempRLabFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempRLab)};
}  // namespace

}  // namespace rec
