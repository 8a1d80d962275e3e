#pragma once
// TempDD (DAT2): the dialysis reports of an exported period, one row per report, with
// the sheet number and what the patient and the etiology add.
#include "runtime/storage/decl.h"

namespace rec {

struct TempDDFile : rt::FileDef {
    TempDDFile() : FileDef("TempDD", "DAT2") {}
    rt::Fld NROPLANILLA = longField("NROPLANILLA");            // 0
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                // 19
    rt::Fld PERIODO = dateField("PERIODO");                    // 69
    rt::Fld FECHANACIMIENTO = dateField("FECHANACIMIENTO");    // 73
    rt::Fld FECHA1 = dateField("FECHA1");                      // 77
    rt::Fld FECHA2 = dateField("FECHA2");                      // 81
    rt::Fld ETIOLOGIA = stringField("ETIOLOGIA", 30);          // 85
    rt::Fld MARCA1 = byteField("MARCA1");                      // 115
    rt::Fld BYTE1 = byteField("BYTE1");                        // 116
    rt::Fld BYTE2 = byteField("BYTE2");                        // 117
    rt::Fld BYTE3 = byteField("BYTE3");                        // 118
    rt::Fld VALORES = decimalField("VALORES", 7, 2, 4);        // 119
    rt::Fld VALOR5 = decimalField("VALOR5", 9, 2);             // 135
    rt::Fld INFORME = stringField("INFORME", 5000);            // 140 to 5139
    // The same report met again for another session day is refused.
    rt::Key KeyUnica = key("KeyUnica", {NROPLANILLA, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, PERIODO});
};

const TempDDFile& TempDD();

}  // namespace rec
