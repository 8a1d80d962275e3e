/*
 * Keeps one Aux1File, built on the first call, and gives Aux1 to Registered.
 */
#include "records/aux1.h"
#include "records/registry.h"

namespace rec {

const Aux1File& Aux1() {
    static const Aux1File file;
    return file;
}

namespace {
const Registered registered[] = {Registered(Aux1)};
}  // namespace

}  // namespace rec
