#pragma once
// OtrosPacientes (OTR3): further patient records, bound to a nephrologist.
// The record's own key is CLAVE1, CLAVE2, CLAVE3, CLAVE4 (in that order, not record order).
#include "runtime/storage/decl.h"

namespace rec {

struct OtrosPacientesFile : rt::FileDef {
    OtrosPacientesFile() : FileDef("OtrosPacientes", "OTR3") {}
    rt::Fld CLAVE1 = shortField("CLAVE1");
    rt::Fld CLAVE2 = longField("CLAVE2");
    rt::Fld CLAVE4 = shortField("CLAVE4");
    rt::Fld CLAVE3 = decimalField("CLAVE3", 17, 0);
    rt::Fld NEFROLOGO = longField("NEFROLOGO");
    rt::Key KeyNefrologo = key("KeyNefrologo", {NEFROLOGO}, rt::Dup);
};

const OtrosPacientesFile& OtrosPacientes();

}  // namespace rec
