/*
 * Builds the PacNoAut declaration once, on first call, and registers its accessor.
 */
#include "records/pac_no_aut.h"
#include "records/registry.h"

namespace rec {

const PacNoAutFile& PacNoAut() {
    static const PacNoAutFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacNoAut)};
}  // namespace

}  // namespace rec
