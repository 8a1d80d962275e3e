/*
 * Creates the RangosLaboratorio declaration on first use and adds its accessor to the registry.
 */
#include "records/rangos_laboratorio.h"
#include "records/registry.h"

namespace rec {

const RangosLaboratorioFile& RangosLaboratorio() {
    static const RangosLaboratorioFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(RangosLaboratorio)};
}  // namespace

}  // namespace rec
