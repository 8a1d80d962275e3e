#include "records/pac_complementos.h"
#include "records/registry.h"

namespace rec {

const PacComplementosFile& PacComplementos() {
    static const PacComplementosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacComplementos)};
}  // namespace

}  // namespace rec
