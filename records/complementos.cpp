#include "records/complementos.h"
#include "records/registry.h"

namespace rec {

const ComplementosFile& Complementos() {
    static const ComplementosFile file;
    return file;
}

const ComplementosFile& AliasComplementos() {
    static const ComplementosFile file("AliasComplementos", "ALI28");
    return file;
}

namespace {
const Registered registered[] = {Registered(Complementos), Registered(AliasComplementos)};
}  // namespace

}  // namespace rec
