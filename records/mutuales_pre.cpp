/*
 * Returns the single MutualesPreFile, built on its first call.
 */
#include "records/mutuales_pre.h"

namespace rec {

const MutualesPreFile& MutualesPre() {
    static const MutualesPreFile file;
    return file;
}

}  // namespace rec
