/*
 * Builds the ActualFile definition once, on the first call, and passes its accessor to Registered.
 */
#include "records/actual.h"
#include "records/registry.h"

namespace rec {

const ActualFile& Actual() {
    static const ActualFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(Actual)};
}  // namespace

}  // namespace rec
