/*
 * Builds the PacModul declaration once, on first call, and registers its accessor.
 */
#include "records/pac_modul.h"
#include "records/registry.h"

namespace rec {

const PacModulFile& PacModul() {
    static const PacModulFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacModul)};
}  // namespace

}  // namespace rec
