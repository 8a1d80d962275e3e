/*
 * Builds ControlAltasFile once, on the first call, and hands ControlAltas to Registered at static
 * initialisation.
 */
#include "records/control_altas.h"
#include "records/registry.h"

namespace rec {

const ControlAltasFile& ControlAltas() {
    static const ControlAltasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(ControlAltas)};
}  // namespace

}  // namespace rec
