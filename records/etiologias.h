#pragma once
// Etiologias (ETI): the etiologies a patient's diagnosis names. The rows come with the
// data folder; nothing writes them.
// The name key ignores case: its list is searched by what the user types.
#include "runtime/storage/decl.h"

namespace rec {

struct EtiologiasFile : rt::FileDef {
    EtiologiasFile() : FileDef("Etiologias", "ETI", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld NOMBRE = stringField("NOMBRE", 40);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::NoCase | rt::Dup);
};

const EtiologiasFile& Etiologias();

}  // namespace rec
