#pragma once
// FacCueAsoc (FAC11): invoice lines of the invoices sent through the association.
#include "runtime/storage/decl.h"

namespace rec {

struct FacCueAsocFile : rt::FileDef {
    FacCueAsocFile() : FileDef("FacCueAsoc", "FAC11") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const FacCueAsocFile& FacCueAsoc();

}  // namespace rec
