/*
 * Builds the UGLciudades definition once, on first call, and hands its accessor to Registered at
 * load.
 */
#include "records/ugl_ciudades.h"
#include "records/registry.h"

namespace rec {

const UGLciudadesFile& UGLciudades() {
    static const UGLciudadesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(UGLciudades)};
}  // namespace

}  // namespace rec
