#pragma once
// TempSMov (PAC512): the session days of an exported period on the sheets of the centre
// and coverage, under the sheet number.
#include "runtime/storage/decl.h"

namespace rec {

struct TempSMovFile : rt::FileDef {
    TempSMovFile() : FileDef("TempSMov", "PAC512", "Tpsesmv.tps") {}
    rt::Fld NROPLANILLA = longField("NROPLANILLA");            // 0
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");         // 4
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);  // 6
    rt::Fld LETRA = stringField("LETRA", 3);                   // 14
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 17
    rt::Fld PERIODO = dateField("PERIODO");                    // 19
    rt::Fld FECHA = dateField("FECHA");                        // 23
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                // 27
    rt::Fld ITEM = shortField("ITEM");                         // 77
    rt::Fld TIPO = byteField("TIPO");                          // 79
    rt::Fld VALORES = decimalField("VALORES", 7, 2, 6);        // 80
    rt::Fld CHEQUEOFILTRO = byteField("CHEQUEOFILTRO");        // 104
    rt::Fld OBSERVACIONES = stringField("OBSERVACIONES", 100); // 105 to 204
    rt::Key KeyPlanilla = key("KeyPlanilla", {NROPLANILLA, PERIODO, FECHA}, rt::Dup);
};

const TempSMovFile& TempSMov();

}  // namespace rec
