/*
 * Two ModulosFile declarations over Modulos.tps, each built once on first call.
 */
#include "records/modulos.h"

namespace rec {

const ModulosFile& Modulos() {
    static const ModulosFile file;
    return file;
}

const ModulosFile& AliasModulos() {
    static const ModulosFile file("AliasModulos", "ALI29");
    return file;
}

}  // namespace rec
