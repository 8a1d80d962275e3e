/*
 * Creates the TempDD declaration once and registers its accessor for allFiles.
 */
#include "records/temp_dd.h"
#include "records/registry.h"

namespace rec {

const TempDDFile& TempDD() {
    static const TempDDFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempDD)};
}  // namespace

}  // namespace rec
