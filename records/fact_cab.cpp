#include "records/fact_cab.h"

namespace rec {

const FactCabFile& FactCab() {
    static const FactCabFile file;
    return file;
}

}  // namespace rec
