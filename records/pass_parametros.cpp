/*
 * Builds the PassParametros declaration once, on its first call, and hands the accessor to
 * Registered.
 */
#include "records/pass_parametros.h"
#include "records/registry.h"

namespace rec {

const PassParametrosFile& PassParametros() {
    static const PassParametrosFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(PassParametros)};
}  // namespace

}  // namespace rec
