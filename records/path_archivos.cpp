/*
 * Builds the PathArchivos declaration once, on its first call, and hands the accessor to
 * Registered.
 */
#include "records/path_archivos.h"
#include "records/registry.h"

namespace rec {

const PathArchivosFile& PathArchivos() {
    static const PathArchivosFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(PathArchivos)};
}  // namespace

}  // namespace rec
