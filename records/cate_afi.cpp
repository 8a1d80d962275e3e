/*
 * Builds CateAfiFile once, on the first call, and passes CateAfi to Registered at start-up.
 */
#include "records/cate_afi.h"
#include "records/registry.h"

namespace rec {

const CateAfiFile& CateAfi() {
    static const CateAfiFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(CateAfi)};
}  // namespace

}  // namespace rec
