/*
 * Builds the Parametros declaration once, on first call, and hands its accessor to Registered.
 */
#include "records/parametros.h"
#include "records/registry.h"

namespace rec {

const ParametrosFile& Parametros() {
    static const ParametrosFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(Parametros)};
}  // namespace

}  // namespace rec
