#include "records/mutuales_pre.h"
#include "records/registry.h"

namespace rec {

const MutualesPreFile& MutualesPre() {
    static const MutualesPreFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MutualesPre)};
}  // namespace

}  // namespace rec
