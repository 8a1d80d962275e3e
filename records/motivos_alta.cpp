/*
 * Gives the program one shared MotivosAltaFile, built on first call, and passes its accessor to
 * Registered during static initialization.
 */
#include "records/motivos_alta.h"
#include "records/registry.h"

namespace rec {

// The function-local static is built once, on the first call; C++ makes that first construction
// thread-safe, and every later call returns the same object.
const MotivosAltaFile& MotivosAlta() {
    static const MotivosAltaFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MotivosAlta)};
}  // namespace

}  // namespace rec
