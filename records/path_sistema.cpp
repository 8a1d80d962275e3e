/*
 * Builds the PathSistema declaration once, on its first call, and hands the accessor to
 * Registered.
 */
#include "records/path_sistema.h"
#include "records/registry.h"

namespace rec {

const PathSistemaFile& PathSistema() {
    static const PathSistemaFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(PathSistema)};
}  // namespace

}  // namespace rec
