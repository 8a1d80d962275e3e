/*
 * Builds the single MotivosEgresosFile on first use and passes its accessor to Registered while
 * static objects are initialized, before main.
 */
#include "records/motivos_egresos.h"
#include "records/registry.h"

namespace rec {

const MotivosEgresosFile& MotivosEgresos() {
    static const MotivosEgresosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MotivosEgresos)};
}  // namespace

}  // namespace rec
