/*
 * Builds the single MotivosReIngresoFile on first use and passes its accessor to Registered while
 * static objects are initialized, before main.
 */
#include "records/motivos_reingreso.h"
#include "records/registry.h"

namespace rec {

const MotivosReIngresoFile& MotivosReIngreso() {
    static const MotivosReIngresoFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MotivosReIngreso)};
}  // namespace

}  // namespace rec
