#pragma once
// InfAmb (AMB): a patient's environmental reports.
#include "runtime/storage/decl.h"

namespace rec {

struct InfAmbFile : rt::FileDef {
    InfAmbFile() : FileDef("InfAmb", "AMB") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const InfAmbFile& InfAmb();

}  // namespace rec
