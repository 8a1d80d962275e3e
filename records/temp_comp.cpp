/*
 * Builds TempComp on first call; no registry entry is added here.
 */
#include "records/temp_comp.h"

namespace rec {

const TempCompFile& TempComp() {
    static const TempCompFile file;
    return file;
}

}  // namespace rec
