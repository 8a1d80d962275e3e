#pragma once
// TEMPRLAB (PAM51): the incentive laboratory results of an exported period, centre and
// coverage, in the incentive report's layout up to its results and two values after them.
#include "runtime/storage/decl.h"

namespace rec {

struct TempRLabFile : rt::FileDef {
    TempRLabFile() : FileDef("TEMPRLAB", "PAM51") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 0
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");         // 2
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);  // 4
    rt::Fld LETRA = stringField("LETRA", 3);                   // 12
    rt::Fld NOMBRE = stringField("NOMBRE", 50);                // 15
    rt::Fld PERIODO = dateField("PERIODO");                    // 65
    rt::Fld FECHA2 = dateField("FECHA2");                      // 69
    rt::Fld RESULTADOS = stringField("RESULTADOS", 147);       // 73, the results as they come
    rt::Fld MARCA = stringField("MARCA", 1);                   // 220, blank
    rt::Fld NUMERO = longField("NUMERO");                      // 221, zero
    rt::Fld RESULTADOS2 = stringField("RESULTADOS2", 5);       // 225
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 20);        // 230, blank
    rt::Fld VALOR = decimalField("VALOR", 7, 2);               // 250
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 8);         // 254, blank
    rt::Fld REAL1 = realField("REAL1");                        // 262 to 269
    rt::Key KeyUnica = key("KeyUnica", {CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO, LETRA, PERIODO}, rt::Dup);
};

const TempRLabFile& TempRLab();

}  // namespace rec
