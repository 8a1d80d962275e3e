/*
 * Builds the UGL definition once, on first call, and registers its accessor.
 */
#include "records/ugl.h"
#include "records/registry.h"

namespace rec {

const UGLFile& UGL() {
    static const UGLFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(UGL)};
}  // namespace

}  // namespace rec
