#pragma once
// FacCue (FAC1): one invoice line, bound to a patient identity.
#include "runtime/storage/decl.h"

namespace rec {

struct FacCueFile : rt::FileDef {
    FacCueFile() : FileDef("FacCue", "FAC1") {}
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld CODIGOAFILIADO = decimalField("CODIGOAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, CODIGOAFILIADO, LETRA, CENTRO}, rt::Dup);
};

const FacCueFile& FacCue();

}  // namespace rec
