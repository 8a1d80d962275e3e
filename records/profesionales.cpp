/*
 * Builds the Profesionales declaration once, on first call, and lists its accessor in the
 * registry.
 */
#include "records/profesionales.h"
#include "records/registry.h"

namespace rec {

const ProfesionalesFile& Profesionales() {
    static const ProfesionalesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Profesionales)};
}  // namespace

}  // namespace rec
