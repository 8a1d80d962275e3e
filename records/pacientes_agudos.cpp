/*
 * Builds the PacientesAgudos declaration once, on its first call, and hands the accessor to
 * Registered.
 */
#include "records/pacientes_agudos.h"
#include "records/registry.h"

namespace rec {

const PacientesAgudosFile& PacientesAgudos() {
    static const PacientesAgudosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(PacientesAgudos)};
}  // namespace

}  // namespace rec
