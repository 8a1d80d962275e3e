#pragma once
// UGLciudades (UGL1): one city of a PAMI local unit.
#include "runtime/storage/decl.h"

namespace rec {

struct UGLciudadesFile : rt::FileDef {
    UGLciudadesFile() : FileDef("UGLciudades", "UGL1", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = stringField("CODIGO", 7);
    rt::Fld CIUDAD = stringField("CIUDAD", 50);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Dup);
    rt::Key KeyCiudad = key("KeyCiudad", {CIUDAD}, rt::NoCase | rt::Dup);
};

const UGLciudadesFile& UGLciudades();

}  // namespace rec
