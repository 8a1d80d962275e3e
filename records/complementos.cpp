/*
 * Keeps two ComplementosFile instances, each built on its first call, that share Complementos.tps
 * under different names and prefixes.
 */
#include "records/complementos.h"

namespace rec {

const ComplementosFile& Complementos() {
    static const ComplementosFile file;
    return file;
}

const ComplementosFile& AliasComplementos() {
    static const ComplementosFile file("AliasComplementos", "ALI28");
    return file;
}

}  // namespace rec
