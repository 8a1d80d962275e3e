/*
 * Returns one CumplesFile built on the first call, and Registered receives Cumples at start-up.
 */
#include "records/cumples.h"
#include "records/registry.h"

namespace rec {

const CumplesFile& Cumples() {
    static const CumplesFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Cumples)};
}  // namespace

}  // namespace rec
