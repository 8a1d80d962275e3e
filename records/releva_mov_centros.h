#pragma once
// RelevaMovCentros (REL2): a patient's social survey as it stood when a period was
// exported; the last export of the period wins.
#include "runtime/storage/decl.h"

namespace rec {

struct RelevaMovCentrosFile : rt::FileDef {
    RelevaMovCentrosFile() : FileDef("RelevaMovCentros", "REL2") {}
    rt::Fld PERIODO = dateField("PERIODO");  // 0
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld FECHA = dateField("FECHA");           // 19
    rt::Fld BYTES1 = byteField("BYTES1", 3);      // 23
    rt::Fld CAPACITACION = shortField("CAPACITACION");  // 26
    rt::Fld BYTES2 = byteField("BYTES2", 9);      // 28
    rt::Fld NUMEROS = shortField("NUMEROS", 2);   // 37
    rt::Fld BYTES3 = byteField("BYTES3", 2);      // 41 to 42
    rt::Key KeyVarios = key("KeyVarios", {PERIODO, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const RelevaMovCentrosFile& RelevaMovCentros();

}  // namespace rec
