/*
 * HISTORIA returns its one HISTORIAFile, created once; the accessor goes to Registered.
 */
#include "records/historia.h"
#include "records/registry.h"

namespace rec {

const HISTORIAFile& HISTORIA() {
    static const HISTORIAFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(HISTORIA)};
}  // namespace

}  // namespace rec
