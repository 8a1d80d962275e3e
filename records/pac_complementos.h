#pragma once
// PacComplementos (PAC4): the patients offered for a complement, one row per patient, and
// the tick that marks those the complement bills. Scratch data shared by every station:
// the complement marking rebuilds it, the complement engines only read the ticked rows.
#include "runtime/storage/decl.h"

namespace rec {

struct PacComplementosFile : rt::FileDef {
    PacComplementosFile() : FileDef("PacComplementos", "PAC4") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld NROCOMPLEMENTO = byteField("NROCOMPLEMENTO");  // 0 while unticked
    rt::Fld PERIODO = dateField("PERIODO");                // 0 while unticked
    rt::Fld TILDE = byteField("TILDE");                    // 1 ticked

    rt::Key KeyUnica = key("KeyUnica", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup);
    rt::Key KeyTilde = key("KeyTilde", {TILDE, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const PacComplementosFile& PacComplementos();

}  // namespace rec
