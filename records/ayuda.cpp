/*
 * Creates one AyudaFile at the first Ayuda() call; Registered receives the accessor at start-up.
 */
#include "records/ayuda.h"
#include "records/registry.h"

namespace rec {

const AyudaFile& Ayuda() {
    static const AyudaFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Ayuda)};
}  // namespace

}  // namespace rec
