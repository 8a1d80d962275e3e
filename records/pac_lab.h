#pragma once
// PacLab (PAC1): a patient's laboratory results.
#include "runtime/storage/decl.h"

namespace rec {

struct PacLabFile : rt::FileDef {
    PacLabFile() : FileDef("PacLab", "PAC1") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Key KeyAfiliadoMutual = key("KeyAfiliadoMutual", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const PacLabFile& PacLab();

}  // namespace rec
