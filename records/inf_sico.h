#pragma once
// InfSico (INF): a patient's psychological reports.
#include "runtime/storage/decl.h"

namespace rec {

struct InfSicoFile : rt::FileDef {
    InfSicoFile() : FileDef("InfSico", "INF") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const InfSicoFile& InfSico();

}  // namespace rec
