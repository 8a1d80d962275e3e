/*
 * Builds the one EspecPamiFile on first call and passes the accessor to Registered.
 */
#include "records/espec_pami.h"
#include "records/registry.h"

namespace rec {

const EspecPamiFile& EspecPami() {
    static const EspecPamiFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(EspecPami)};
}  // namespace

}  // namespace rec
