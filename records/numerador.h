#pragma once
// Numerador (NUM): named counters, one row per code (row 2 numbers the professionals,
// row 5 the invoices).
#include "runtime/storage/decl.h"

namespace rec {

struct NumeradorFile : rt::FileDef {
    NumeradorFile() : FileDef("Numerador", "NUM") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 30);
    rt::Fld NUMERADOR = longField("NUMERADOR");
    rt::Key KeyNumerador = key("KeyNumerador", {CODIGO}, rt::Primary);
};

const NumeradorFile& Numerador();

}  // namespace rec
