/*
 * Builds the single MutHistoricosFile lazily, on first call, and passes its accessor to Registered
 * during static initialization.
 */
#include "records/mut_historicos.h"
#include "records/registry.h"

namespace rec {

const MutHistoricosFile& MutHistoricos() {
    static const MutHistoricosFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MutHistoricos)};
}  // namespace

}  // namespace rec
