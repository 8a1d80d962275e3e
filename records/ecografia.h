#pragma once
// Ecografia (ECO): a patient's echographies.
#include "runtime/storage/decl.h"

namespace rec {

struct EcografiaFile : rt::FileDef {
    EcografiaFile() : FileDef("Ecografia", "ECO") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld RESPONSABLE = longField("RESPONSABLE");
    rt::Key KeyCod = key("KeyCod", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyResponsable = key("KeyResponsable", {RESPONSABLE}, rt::Dup);
};

const EcografiaFile& Ecografia();

}  // namespace rec
