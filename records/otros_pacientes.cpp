/*
 * Builds the OtrosPacientes declaration once, on first call, and registers the accessor through a
 * Registered entry.
 */
#include "records/otros_pacientes.h"
#include "records/registry.h"

namespace rec {

const OtrosPacientesFile& OtrosPacientes() {
    static const OtrosPacientesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(OtrosPacientes)};
}  // namespace

}  // namespace rec
