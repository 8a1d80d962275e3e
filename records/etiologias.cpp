/*
 * Etiologias returns the same EtiologiasFile on each call, built once; Registered receives the
 * accessor.
 */
#include "records/etiologias.h"
#include "records/registry.h"

namespace rec {

const EtiologiasFile& Etiologias() {
    static const EtiologiasFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Etiologias)};
}  // namespace

}  // namespace rec
