/*
 * Creates the sole FactConfFile on first use and hands FactConf to Registered.
 */
#include "records/fact_conf.h"
#include "records/registry.h"

namespace rec {

const FactConfFile& FactConf() {
    static const FactConfFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(FactConf)};
}  // namespace

}  // namespace rec
