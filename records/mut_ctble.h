#pragma once
// MutCtble (MUT4): a coverage's accounting parameters at one centre.
#include "runtime/storage/decl.h"

namespace rec {

struct MutCtbleFile : rt::FileDef {
    MutCtbleFile() : FileDef("MutCtble", "MUT4") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Key KeyCtroMut = key("KeyCtroMut", {CENTRO, CODIGO}, rt::Primary);
};

const MutCtbleFile& MutCtble();

}  // namespace rec
