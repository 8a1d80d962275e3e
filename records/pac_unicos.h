#pragma once
// PacUnicos (PAC7), disk "PacUni.tps": the scratch list that counts each patient once per
// billing run or report; empty between runs.
#include "runtime/storage/decl.h"

namespace rec {

struct PacUnicosFile : rt::FileDef {
    PacUnicosFile() : FileDef("PacUnicos", "PAC7", "PacUni.tps") {}
    rt::Fld TIPO = byteField("TIPO");  // always 1
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld MARCA = alias("MARCA", TIPO);
    rt::Key KeyUnica = key("KeyUnica", {TIPO, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
};

const PacUnicosFile& PacUnicos();

}  // namespace rec
