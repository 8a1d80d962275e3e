/*
 * ControlTraslados() returns one ControlTrasladosFile created on first use, and Registered is
 * given the accessor at static initialisation.
 */
#include "records/control_traslados.h"
#include "records/registry.h"

namespace rec {

const ControlTrasladosFile& ControlTraslados() {
    static const ControlTrasladosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(ControlTraslados)};
}  // namespace

}  // namespace rec
