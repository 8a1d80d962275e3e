/*
 * Returns the one SviTraditum declaration, built on first call, and registers it for allFiles.
 */
#include "records/svi_traditum.h"
#include "records/registry.h"

namespace rec {

const SviTraditumFile& SviTraditum() {
    static const SviTraditumFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(SviTraditum)};
}  // namespace

}  // namespace rec
