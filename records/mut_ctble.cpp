/*
 * Builds the single MutCtbleFile on first call and passes its accessor to Registered during static
 * initialization.
 */
#include "records/mut_ctble.h"
#include "records/registry.h"

namespace rec {

const MutCtbleFile& MutCtble() {
    static const MutCtbleFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MutCtble)};
}  // namespace

}  // namespace rec
