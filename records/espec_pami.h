#pragma once
// EspecPami (ESP): the PAMI specialities.
#include "runtime/storage/decl.h"

namespace rec {

struct EspecPamiFile : rt::FileDef {
    EspecPamiFile() : FileDef("EspecPami", "ESP", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = realField("CODIGO");
    rt::Fld ESPECIALIDAD = stringField("ESPECIALIDAD", 100);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Dup);
    rt::Key KeyEspecialidad = key("KeyEspecialidad", {ESPECIALIDAD}, rt::NoCase | rt::Dup);
};

const EspecPamiFile& EspecPami();

}  // namespace rec
