/*
 * Defines the three accessors declared in pac_sesiones.h. Each builds its PacSesionesFile once, on
 * first call, as a function-local static. The unnamed-namespace array hands all three to
 * Registered.
 */
#include "records/pac_sesiones.h"
#include "records/registry.h"

namespace rec {

const PacSesionesFile& PacSesiones() {
    static const PacSesionesFile file;
    return file;
}

const PacSesionesFile& AliasPacSesiones() {
    static const PacSesionesFile file("AliasPacSesiones", "ALI17");
    return file;
}

const PacSesionesFile& AliasPacSes2() {
    static const PacSesionesFile file("AliasPacSes2", "ALI19");
    return file;
}

namespace {
const Registered registered[] = {Registered(PacSesiones), Registered(AliasPacSesiones), Registered(AliasPacSes2)};
}  // namespace

}  // namespace rec
