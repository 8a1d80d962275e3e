#include "records/mutuales_alto.h"
#include "records/registry.h"

namespace rec {

const MutualesAltoFile& MutualesAlto() {
    static const MutualesAltoFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MutualesAlto)};
}  // namespace

}  // namespace rec
