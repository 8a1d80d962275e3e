#include "records/inf_amb.h"
#include "records/registry.h"

namespace rec {

const InfAmbFile& InfAmb() {
    static const InfAmbFile file("InfAmb", "AMB");
    return file;
}

namespace {
const Registered registered[] = {Registered(InfAmb)};
}  // namespace

}  // namespace rec
