/*
 * AyudaCuerpo() returns a single function-local AyudaCuerpoFile, and its accessor is passed to
 * Registered during static initialisation.
 */
#include "records/ayuda_cuerpo.h"
#include "records/registry.h"

namespace rec {

const AyudaCuerpoFile& AyudaCuerpo() {
    static const AyudaCuerpoFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(AyudaCuerpo)};
}  // namespace

}  // namespace rec
