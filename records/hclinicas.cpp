/*
 * Builds the HClinicasFile once, on the first HClinicas call; Registered receives the accessor.
 */
#include "records/hclinicas.h"
#include "records/registry.h"

namespace rec {

const HClinicasFile& HClinicas() {
    static const HClinicasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(HClinicas)};
}  // namespace

}  // namespace rec
