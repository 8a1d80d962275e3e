#include "records/fact_cab.h"
#include "records/registry.h"

namespace rec {

const FactCabFile& FactCab() {
    static const FactCabFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FactCab)};
}  // namespace

}  // namespace rec
