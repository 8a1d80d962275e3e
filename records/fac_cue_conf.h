/*
 * Declares FacCueConf lines by CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO and LETRA, with one key
 * over that patient identity.
 */
#pragma once
// FacCueConf (FCCU): invoice lines of the association's consolidated invoices.
#include "runtime/storage/decl.h"

namespace rec {

struct FacCueConfFile : rt::FileDef {
    FacCueConfFile() : FileDef("FacCueConf", "FCCU") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    // Dup lets one patient hold many lines; CODIGOMUTUAL leads, so the lines of one CODIGOMUTUAL
    // sit together.
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const FacCueConfFile& FacCueConf();

}  // namespace rec
