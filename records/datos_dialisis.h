#pragma once
// DatosDialisis (DAT): a patient's dialysis report of a period, read by the invoice
// export; this system writes none.
#include "runtime/storage/decl.h"

namespace rec {

struct DatosDialisisFile : rt::FileDef {
    DatosDialisisFile() : FileDef("DatosDialisis", "DAT") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld PERIODO = dateField("PERIODO");                  // 15
    rt::Fld BYTE1 = byteField("BYTE1");                      // 19
    rt::Fld RESERVADO = byteField("RESERVADO");              // 20, not read
    rt::Fld VALORES = decimalField("VALORES", 7, 2, 4);      // 21 to 36
    rt::Fld VALOR5 = decimalField("VALOR5", 9, 2);           // 37
    rt::Fld INFORME = stringField("INFORME", 5000);          // 42
    rt::Key KeyRelacion = key("KeyRelacion", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, PERIODO}, rt::Dup);
};

const DatosDialisisFile& DatosDialisis();

}  // namespace rec
