/*
 * Builds the VerificaOps definition once, on first call, and hands its accessor to Registered at
 * load.
 */
#include "records/verifica_ops.h"
#include "records/registry.h"

namespace rec {

const VerificaOpsFile& VerificaOps() {
    static const VerificaOpsFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(VerificaOps)};
}  // namespace

}  // namespace rec
