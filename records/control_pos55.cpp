/*
 * Defines two ControlPos55File instances, each built on its first call: the default ControlPos55,
 * and TCtrolPos55 with prefix CON61 on TempC+55.tps. Both accessors go to Registered.
 */
#include "records/control_pos55.h"
#include "records/registry.h"

namespace rec {

const ControlPos55File& ControlPos55() {
    static const ControlPos55File file;
    return file;
}

const ControlPos55File& TCtrolPos55() {
    static const ControlPos55File file("TCtrolPos55", "CON61", "TempC+55.tps");
    return file;
}

namespace {
const Registered registered[] = {Registered(ControlPos55), Registered(TCtrolPos55)};
}  // namespace

}  // namespace rec
