#include "records/pac_relevamientos.h"

namespace rec {

const PacRelevamientosFile& PacRelevamientos() {
    static const PacRelevamientosFile file;
    return file;
}

}  // namespace rec
