/*
 * Builds the TipoDoc definition once, on first call, and hands its accessor to Registered at load.
 */
#include "records/tipo_doc.h"
#include "records/registry.h"

namespace rec {

const TipoDocFile& TipoDoc() {
    static const TipoDocFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TipoDoc)};
}  // namespace

}  // namespace rec
