/*
 * Keeps the single TEMPCentros declaration and adds its accessor to the registry.
 */
#include "records/temp_centros.h"
#include "records/registry.h"

namespace rec {

const TEMPCentrosFile& TEMPCentros() {
    static const TEMPCentrosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TEMPCentros)};
}  // namespace

}  // namespace rec
