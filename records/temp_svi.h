#pragma once
// TempSVI (TEM9): the SVI validations of an exported invoice's period, one row per
// patient, with the export's presentation and the patient's document in the gap the
// validation leaves.
#include "runtime/storage/decl.h"

namespace rec {

struct TempSviFile : rt::FileDef {
    TempSviFile() : FileDef("TempSVI", "TEM9", "TempSVI.tps") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld PERIODO = dateField("PERIODO");             // 15
    rt::Fld PRESENTACION = realField("PRESENTACION");   // 19
    rt::Fld NRODOC = stringField("NRODOC", 10);         // 27
    rt::Fld TEXTOA = stringField("TEXTOA", 20, 14);      // 37
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 120); // 317, blank
    rt::Fld TEXTOB = stringField("TEXTOB", 20, 14);      // 437
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 120); // 717, blank
    rt::Fld FECHAS = dateField("FECHAS", 15);            // 837 to 896
    rt::Key KeyMutualAfiCentro = key("KeyMutualAfiCentro", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO});
};

const TempSviFile& TempSvi();

}  // namespace rec
