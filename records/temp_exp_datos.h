#pragma once
// TempExpDatos (TED): one row per exported line of coverage 5320: the line, the patient's
// module record and document, and ten module slots of which the line's kind keeps some.
#include "runtime/storage/decl.h"

namespace rec {

struct TempExpDatosFile : rt::FileDef {
    TempExpDatosFile() : FileDef("TempExpDatos", "TED", "TExpDtos.tps") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");         // 0
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);  // 2
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 10
    rt::Fld LETRA = stringField("LETRA", 3);                   // 12
    rt::Fld MODULO = stringField("MODULO", 2);                 // 15
    rt::Fld NRODOC = stringField("NRODOC", 8);                 // 17
    rt::Fld TIPOMODULO = byteField("TIPOMODULO");              // 25
    rt::Fld PERIODO = dateField("PERIODO");                    // 26
    rt::Fld PRESENTACION = byteField("PRESENTACION");          // 30
    rt::Fld NUMERO = stringField("NUMERO", 20);                // 31
    rt::Fld TEXTO = stringField("TEXTO", 50);                  // 51
    rt::Fld CONSTANTE = byteField("CONSTANTE");                // 101, always 6
    rt::Fld CLAVE = stringField("CLAVE", 6);                   // 102
    rt::Fld CODIGOS = stringField("CODIGOS", 10, 10);          // 108
    rt::Fld MARCAS = byteField("MARCAS", 10);                  // 208
    rt::Fld FECHAS = dateField("FECHAS", 10);                  // 218
    rt::Fld HORAS = timeField("HORAS", 10);                    // 258
    rt::Fld IMPORTES = decimalField("IMPORTES", 9, 2, 10);     // 298 to 347
};

const TempExpDatosFile& TempExpDatos();

}  // namespace rec
