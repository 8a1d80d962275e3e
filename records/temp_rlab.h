#pragma once
// TEMPRLAB (PAM51): the incentive laboratory results of an exported period, centre and
// coverage. Up to byte 229 it is the incentive report's own record (PROVLAB), field for
// field, but for the mark at 220 and the number at 221; two of the report's later values
// follow at their own places.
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
    // 73 to 219: the results, declared as PROVLAB declares them (names and types), one
    // handle over all their slots.
    rt::Fld RESULTADOS = resultFields();
    rt::Fld MARCA = stringField("MARCA", 1);                          // 220, blank
    rt::Fld NUMERO = longField("NUMERO");                             // 221, zero
    rt::Fld ACCESOVASCULAR = byteField("ACCESOVASCULAR");             // 225
    rt::Fld FECHAACCESOVASCULAR = dateField("FECHAACCESOVASCULAR");   // 226
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 20);               // 230, blank
    rt::Fld VALOR = decimalField("VALOR", 7, 2);                      // 250, PROVLAB's value at 266
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 8);                // 254, blank
    rt::Fld REAL1 = realField("REAL1");                               // 262, PROVLAB's REAL at 278
    rt::Key KeyUnica = key("KeyUnica", {CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO, LETRA, PERIODO}, rt::Dup);

private:
    rt::Fld resultFields();
};

const TempRLabFile& TempRLab();

}  // namespace rec
