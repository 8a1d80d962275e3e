#pragma once
// UGL (UGL): a PAMI local management unit.
#include "runtime/storage/decl.h"

namespace rec {

struct UGLFile : rt::FileDef {
    UGLFile() : FileDef("UGL", "UGL", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = stringField("CODIGO", 7);
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 50);
    rt::Fld CODIGONUM = shortField("CODIGONUM");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyNombre = key("KeyNombre", {DESCRIPCION}, rt::NoCase);
};

const UGLFile& UGL();

}  // namespace rec
