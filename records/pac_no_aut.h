#pragma once
// PacNoAut (PAC9): the active patients of an exported coverage marked for billing who
// have no admission code yet.
#include "runtime/storage/decl.h"

namespace rec {

struct PacNoAutFile : rt::FileDef {
    PacNoAutFile() : FileDef("PacNoAut", "PAC9") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);    // 15
    rt::Fld TIPODOC = shortField("TIPODOC");       // 65
    rt::Fld NRODOC = stringField("NRODOC", 20);    // 67
    rt::Fld MARCA = byteField("MARCA");            // 87, always 0
    rt::Fld FECHA = dateField("FECHA");            // 88
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const PacNoAutFile& PacNoAut();

}  // namespace rec
