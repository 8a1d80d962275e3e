#pragma once
// Aux1 (AUX): a scratch file of former CUITs by patient; the billing window empties it
// before its dialysis report.
#include "runtime/storage/decl.h"

namespace rec {

struct Aux1File : rt::FileDef {
    Aux1File() : FileDef("Aux1", "AUX") {}
    rt::Fld CodigoMutual = shortField("CodigoMutual");
    rt::Fld NroAfiliado = decimalField("NroAfiliado", 15, 0);
    rt::Fld Letra = stringField("Letra", 3);
    rt::Fld Cuil = stringField("Cuil", 20);
    rt::Key KeyMutNroAfiLetra = key("KeyMutNroAfiLetra", {CodigoMutual, NroAfiliado, Letra}, rt::Dup);
};

const Aux1File& Aux1();

}  // namespace rec
