#pragma once
// PacSesiones (PAC5): a patient's session sheet.
#include "runtime/storage/decl.h"

namespace rec {

struct PacSesionesFile : rt::FileDef {
    PacSesionesFile() : FileDef("PacSesiones", "PAC5") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
};

const PacSesionesFile& PacSesiones();

}  // namespace rec
