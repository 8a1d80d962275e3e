#pragma once
// Egresos (EGR): a patient's discharges.
#include "runtime/storage/decl.h"

namespace rec {

struct EgresosFile : rt::FileDef {
    EgresosFile() : FileDef("Egresos", "EGR") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const EgresosFile& Egresos();

}  // namespace rec
