/*
 * Builds the RelevaMovCentros declaration once when first asked and registers it in the file list.
 */
#include "records/releva_mov_centros.h"
#include "records/registry.h"

namespace rec {

const RelevaMovCentrosFile& RelevaMovCentros() {
    static const RelevaMovCentrosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(RelevaMovCentros)};
}  // namespace

}  // namespace rec
