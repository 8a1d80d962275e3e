/*
 * HClinicasC returns a single lazily constructed HClinicasCFile; Registered gets the accessor.
 */
#include "records/hclinicas_c.h"
#include "records/registry.h"

namespace rec {

const HClinicasCFile& HClinicasC() {
    static const HClinicasCFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(HClinicasC)};
}  // namespace

}  // namespace rec
