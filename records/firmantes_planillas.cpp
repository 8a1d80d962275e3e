/*
 * FirmantesPlanillas returns one FirmantesPlanillasFile built on first call; its accessor is
 * passed to Registered.
 */
#include "records/firmantes_planillas.h"
#include "records/registry.h"

namespace rec {

const FirmantesPlanillasFile& FirmantesPlanillas() {
    static const FirmantesPlanillasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FirmantesPlanillas)};
}  // namespace

}  // namespace rec
