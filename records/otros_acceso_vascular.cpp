/*
 * Builds the OtrosAccesoVascular declaration once, on its first call, and registers that accessor
 * through a Registered entry.
 */
#include "records/otros_acceso_vascular.h"
#include "records/registry.h"

namespace rec {

const OtrosAccesoVascularFile& OtrosAccesoVascular() {
    static const OtrosAccesoVascularFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(OtrosAccesoVascular)};
}  // namespace

}  // namespace rec
