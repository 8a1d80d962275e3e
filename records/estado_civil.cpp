/*
 * Lazily builds a single EstadoCivilFile and hands its accessor to Registered during static
 * initialisation.
 */
#include "records/estado_civil.h"
#include "records/registry.h"

namespace rec {

const EstadoCivilFile& EstadoCivil() {
    static const EstadoCivilFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(EstadoCivil)};
}  // namespace

}  // namespace rec
