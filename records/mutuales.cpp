#include "records/mutuales.h"
#include "records/registry.h"

namespace rec {

const MutualesFile& Mutuales() {
    static const MutualesFile file;
    return file;
}

const AliasMutualesFile& AliasMutuales() {
    static const AliasMutualesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Mutuales), Registered(AliasMutuales)};
}  // namespace

}  // namespace rec
