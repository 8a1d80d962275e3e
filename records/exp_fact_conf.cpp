/*
 * Keeps one EXPFactConfFile in a function-local static and lists its accessor with Registered.
 */
#include "records/exp_fact_conf.h"
#include "records/registry.h"

namespace rec {

const EXPFactConfFile& EXPFactConf() {
    static const EXPFactConfFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(EXPFactConf)};
}  // namespace

}  // namespace rec
