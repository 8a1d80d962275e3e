#pragma once
// HClinicasC (HCL3): the rows under a clinical history entry.
#include "runtime/storage/decl.h"

namespace rec {

struct HClinicasCFile : rt::FileDef {
    HClinicasCFile() : FileDef("HClinicasC", "HCL3") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const HClinicasCFile& HClinicasC();

}  // namespace rec
