/*
 * Defines three accessors, each building its PacSesionesMovFile once, on first call. Only
 * PacSesMovHis passes a disk name of its own, PacSesMovHis.tps; the other two keep
 * PacSesionesMov.tps. All three are handed to Registered.
 */
#include "records/pac_sesiones_mov.h"
#include "records/registry.h"

namespace rec {

const PacSesionesMovFile& PacSesionesMov() {
    static const PacSesionesMovFile file;
    return file;
}

const PacSesionesMovFile& AliasPacSesMov() {
    static const PacSesionesMovFile file("AliasPacSesMov", "ALI18");
    return file;
}

const PacSesionesMovFile& PacSesMovHis() {
    static const PacSesionesMovFile file("PacSesMovHis", "PAC513", "PacSesMovHis.tps");
    return file;
}

namespace {
const Registered registered[] = {Registered(PacSesionesMov), Registered(AliasPacSesMov), Registered(PacSesMovHis)};
}  // namespace

}  // namespace rec
