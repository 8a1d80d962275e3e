#pragma once
// PacComplementos (PAC4): the patients offered for a complement, one row per patient, and
// the tick that marks those the complement bills. Scratch data in the shared folder: the
// complement marking rebuilds the rows of its own station, the complement engines read
// only the ticked rows of theirs, so two stations prepare complements side by side.
// AliasPacComplemenbtos (ALI22) walks a coverage's rows while the main declaration
// fetches and rewrites each one.
#include "runtime/storage/decl.h"

namespace rec {

struct PacComplementosFile : rt::FileDef {
    // 2: the station's name added after the tick.
    explicit PacComplementosFile(const char* name = "PacComplementos", const char* prefix = "PAC4")
        : FileDef(name, prefix, "PacComplementos.tps", 2) {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld NROCOMPLEMENTO = byteField("NROCOMPLEMENTO");  // 0 while unticked
    rt::Fld PERIODO = dateField("PERIODO");                // 0 while unticked
    rt::Fld TILDE = byteField("TILDE");                    // 1 ticked
    rt::Fld ESTACION = stringField("ESTACION", 64);        // the station that loaded the row

    rt::Key KeyUnica = key("KeyUnica", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, ESTACION}, rt::Primary);
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL, ESTACION, CODIGOCENTRO, NROAFILIADO, LETRA}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup);
    rt::Key KeyTilde =
        key("KeyTilde", {TILDE, ESTACION, CODIGOMUTUAL, CODIGOCENTRO, NROAFILIADO, LETRA}, rt::Dup);
};

const PacComplementosFile& PacComplementos();
const PacComplementosFile& AliasPacComplemenbtos();

}  // namespace rec
