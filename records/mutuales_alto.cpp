/*
 * Returns the single MutualesAltoFile, built on its first call.
 */
#include "records/mutuales_alto.h"

namespace rec {

const MutualesAltoFile& MutualesAlto() {
    static const MutualesAltoFile file;
    return file;
}

}  // namespace rec
