/*
 * Declares the OPTMov record: six fields, added in member order by the FileDef helpers, then two
 * keys built from them, one over CODIGOMUTUAL, NROAFILIADO, LETRA and CODIGOCENTRO and one over
 * ORDEN and CODPOSTAL.
 */
#pragma once
// OPTMov (OPT): patient-bound rows that also name a city.
#include "runtime/storage/decl.h"

namespace rec {

struct OPTMovFile : rt::FileDef {
    OPTMovFile() : FileDef("OPTMov", "OPT") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Key KeyAfiliado = key("KeyAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyOrdenCodPostal = key("KeyOrdenCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
};

const OPTMovFile& OPTMov();

}  // namespace rec
