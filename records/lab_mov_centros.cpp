/*
 * Returns the single LabMovCentrosFile, built on first call; Registered is handed the accessor.
 */
#include "records/lab_mov_centros.h"
#include "records/registry.h"

namespace rec {

const LabMovCentrosFile& LabMovCentros() {
    static const LabMovCentrosFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(LabMovCentros)};
}  // namespace

}  // namespace rec
