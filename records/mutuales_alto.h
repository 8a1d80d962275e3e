#pragma once
// MutualesAlto (MUT9): one row holding the highest coverage code ever deleted, so that a
// new coverage never takes a code whose old rows (accounting parameters, billing notes,
// counters) would pass to it.
#include "runtime/storage/decl.h"

namespace rec {

struct MutualesAltoFile : rt::FileDef {
    MutualesAltoFile() : FileDef("MutualesAlto", "MUT9") {}
    rt::Fld ORDEN = byteField("ORDEN");    // always 1
    rt::Fld CODIGO = longField("CODIGO");  // the highest deleted code
    rt::Key KeyOrden = key("KeyOrden", {ORDEN}, rt::Primary);
};

const MutualesAltoFile& MutualesAlto();

}  // namespace rec
