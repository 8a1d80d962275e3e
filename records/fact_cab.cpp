#include "records/fact_cab.h"

namespace rec {

const FactCabFile& FactCab() {
    static const FactCabFile file;
    return file;
}

const FactCabFile& AliasFactCab() {
    static const FactCabFile file("AliasFactCab", "ACF");
    return file;
}

}  // namespace rec
