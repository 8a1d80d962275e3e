#pragma once
// Mutuales (MUT): a coverage (insurer), identified by its code.
#include "runtime/storage/decl.h"

namespace rec {

struct MutualesFile : rt::FileDef {
    MutualesFile() : FileDef("Mutuales", "MUT") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Key KeyCodigoMutual = key("Key:CodigoMutual", {CODIGO}, rt::Primary);
};

const MutualesFile& Mutuales();

}  // namespace rec
