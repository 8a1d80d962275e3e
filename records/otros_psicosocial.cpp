/*
 * Builds the OtrosPsicosocial declaration once, on first call, and registers the accessor through
 * a Registered entry.
 */
#include "records/otros_psicosocial.h"
#include "records/registry.h"

namespace rec {

const OtrosPsicosocialFile& OtrosPsicosocial() {
    static const OtrosPsicosocialFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(OtrosPsicosocial)};
}  // namespace

}  // namespace rec
