#pragma once
// TempComp (TEM): the complement control list: one row per patient found already billed
// by the original run of the coverage.
#include "runtime/storage/decl.h"

namespace rec {

struct TempCompFile : rt::FileDef {
    TempCompFile() : FileDef("TempComp", "TEM") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const TempCompFile& TempComp();

}  // namespace rec
