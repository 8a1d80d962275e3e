#include "records/modulos.h"
#include "records/registry.h"

namespace rec {

const ModulosFile& Modulos() {
    static const ModulosFile file;
    return file;
}

const ModulosFile& AliasModulos() {
    static const ModulosFile file("AliasModulos", "ALI29");
    return file;
}

namespace {
const Registered registered[] = {Registered(Modulos), Registered(AliasModulos)};
}  // namespace

}  // namespace rec
