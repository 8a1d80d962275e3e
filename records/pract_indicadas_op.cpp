/*
 * Builds PractIndicadasOP and AliasPracIndic once each, on first call. Both open
 * PractIndicadasOP.tps, since the constructor fixes the disk name, and both accessors are handed
 * to Registered.
 */
#include "records/pract_indicadas_op.h"
#include "records/registry.h"

namespace rec {

const PractIndicadasOPFile& PractIndicadasOP() {
    static const PractIndicadasOPFile file;
    return file;
}

const PractIndicadasOPFile& AliasPracIndic() {
    static const PractIndicadasOPFile file("AliasPracIndic", "ALI38");
    return file;
}

namespace {
const Registered registered[] = {Registered(PractIndicadasOP), Registered(AliasPracIndic)};
}  // namespace

}  // namespace rec
