#pragma once
// TipoDoc (TIP1): document types.
#include "runtime/storage/decl.h"

namespace rec {

struct TipoDocFile : rt::FileDef {
    TipoDocFile() : FileDef("TipoDoc", "TIP1", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DOCUMENTO = stringField("DOCUMENTO", 5);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyDocumento = key("KeyDocumento", {DOCUMENTO}, rt::NoCase);
};

const TipoDocFile& TipoDoc();

}  // namespace rec
