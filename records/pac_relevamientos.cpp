/*
 * Builds the PacRelevamientos declaration once, on first call, and registers the accessor through
 * a Registered entry.
 */
#include "records/pac_relevamientos.h"
#include "records/registry.h"

namespace rec {

const PacRelevamientosFile& PacRelevamientos() {
    static const PacRelevamientosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacRelevamientos)};
}  // namespace

}  // namespace rec
