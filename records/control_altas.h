/*
 * Describes admission-control rows keyed by coverage, affiliate number, letter and centre, with a
 * second key on coverage alone for scanning every row of one coverage.
 */
#pragma once
// ControlAltas (CON2): admission controls of a patient.
#include "runtime/storage/decl.h"

namespace rec {

struct ControlAltasFile : rt::FileDef {
    ControlAltasFile() : FileDef("ControlAltas", "CON2") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    // Duplicates are allowed, so one patient and centre may hold several rows.
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCodMutual = key("KeyCodMutual", {CODIGOMUTUAL}, rt::Dup);
};

const ControlAltasFile& ControlAltas();

}  // namespace rec
