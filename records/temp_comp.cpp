#include "records/temp_comp.h"
#include "records/registry.h"

namespace rec {

const TempCompFile& TempComp() {
    static const TempCompFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempComp)};
}  // namespace

}  // namespace rec
