/*
 * FactAsoc yields one FactAsocFile, constructed once, and registers its accessor via Registered.
 */
#include "records/fact_asoc.h"
#include "records/registry.h"

namespace rec {

const FactAsocFile& FactAsoc() {
    static const FactAsocFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FactAsoc)};
}  // namespace

}  // namespace rec
