#pragma once
// PacRelevamientos (PAC2): a patient's surveys.
#include "runtime/storage/decl.h"

namespace rec {

struct PacRelevamientosFile : rt::FileDef {
    PacRelevamientosFile() : FileDef("PacRelevamientos", "PAC2") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CAPACITACION = shortField("CAPACITACION");
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodigoCapacitacion = key("KeyCodigoCapacitacion", {CAPACITACION}, rt::Dup);
};

const PacRelevamientosFile& PacRelevamientos();

}  // namespace rec
