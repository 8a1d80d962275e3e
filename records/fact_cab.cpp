/*
 * Three FactCabFile instances, each built on its accessor's first call and all passed to
 * Registered.
 */
#include "records/fact_cab.h"
#include "records/registry.h"

namespace rec {

const FactCabFile& FactCab() {
    static const FactCabFile file;
    return file;
}

const FactCabFile& AliasFactCab() {
    static const FactCabFile file("AliasFactCab", "ACF");
    return file;
}

const FactCabFile& FactCabOLD() {
    // Its own disk name makes FactCabOLD a separate file; AliasFactCab keeps the default
    // FacCabC.tps.
    static const FactCabFile file("FactCabOLD", "FAC3", "FacCabOL.tps");
    return file;
}

namespace {
const Registered registered[] = {Registered(FactCab), Registered(AliasFactCab), Registered(FactCabOLD)};
}  // namespace

}  // namespace rec
