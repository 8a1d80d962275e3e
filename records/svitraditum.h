#pragma once
// SVITRADITUM (SVI): one patient's SVI validation for a period (coverages 52 and 54),
// read by the invoice export; this system writes none.
#include "runtime/storage/decl.h"

namespace rec {

struct SviTraditumFile : rt::FileDef {
    SviTraditumFile() : FileDef("SVITRADITUM", "SVI") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld PERIODO = dateField("PERIODO");             // 15
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 18);  // 19, not read
    rt::Fld TEXTOA = stringField("TEXTOA", 20, 14);      // 37
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 120); // 317, not read
    rt::Fld TEXTOB = stringField("TEXTOB", 20, 14);      // 437
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 120); // 717, not read
    rt::Fld FECHAS = dateField("FECHAS", 15);            // 837 to 896
    rt::Key KeyMutualAfiCentro =
        key("KeyMutualAfiCentro", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, PERIODO}, rt::Dup);
    rt::Key KeyPeriodo = key("KeyPeriodo", {PERIODO}, rt::Dup);
};

const SviTraditumFile& SviTraditum();

}  // namespace rec
