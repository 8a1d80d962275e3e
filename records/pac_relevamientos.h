#pragma once
// PacRelevamientos (PAC2): the survey of a patient's general conditions; the answers
// without a name of their own are kept by their place in the record (CAMPOn).
#include "runtime/storage/decl.h"

namespace rec {

struct PacRelevamientosFile : rt::FileDef {
    PacRelevamientosFile() : FileDef("PacRelevamientos", "PAC2", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CAMPO6 = byteField("CAMPO6");
    rt::Fld CAMPO7 = byteField("CAMPO7");
    rt::Fld CAMPO8 = byteField("CAMPO8");
    rt::Fld CAPACITACION = shortField("CAPACITACION");
    rt::Fld CAMPO10 = byteField("CAMPO10");
    rt::Fld CAMPO11 = byteField("CAMPO11");
    rt::Fld CAMPO12 = byteField("CAMPO12");
    rt::Fld CAMPO13 = byteField("CAMPO13");
    rt::Fld CAMPO14 = byteField("CAMPO14");
    rt::Fld CAMPO15 = byteField("CAMPO15");
    rt::Fld CAMPO16 = byteField("CAMPO16");
    rt::Fld CAMPO17 = byteField("CAMPO17");
    rt::Fld CAMPO18 = byteField("CAMPO18");
    rt::Fld CAMPO19 = shortField("CAMPO19");
    rt::Fld CAMPO20 = shortField("CAMPO20");
    rt::Fld CAMPO21 = byteField("CAMPO21");
    rt::Fld CAMPO22 = byteField("CAMPO22");
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodigoCapacitacion = key("KeyCodigoCapacitacion", {CAPACITACION}, rt::Dup);
};

const PacRelevamientosFile& PacRelevamientos();

}  // namespace rec
