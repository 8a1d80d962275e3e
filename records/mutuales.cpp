/*
 * Builds each of the two declarations over Mutual.TPS once, on first call, and returns it shared.
 */
#include "records/mutuales.h"

namespace rec {

const MutualesFile& Mutuales() {
    static const MutualesFile file;
    return file;
}

const AliasMutualesFile& AliasMutuales() {
    static const AliasMutualesFile file;
    return file;
}

}  // namespace rec
