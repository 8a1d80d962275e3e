#pragma once
// PacModul (PAC3): a patient's billing module per coverage and centre.
#include "runtime/storage/decl.h"

namespace rec {

struct PacModulFile : rt::FileDef {
    PacModulFile() : FileDef("PacModul", "PAC3") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Key KeyMutualAfiCentro = key("KeyMutualAfiCentro", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
};

const PacModulFile& PacModul();

}  // namespace rec
