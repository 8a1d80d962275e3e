#pragma once
// PacSesionesMov (PAC51): one session day of a session sheet.
#include "runtime/storage/decl.h"

namespace rec {

struct PacSesionesMovFile : rt::FileDef {
    PacSesionesMovFile() : FileDef("PacSesionesMov", "PAC51") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Dup);
};

const PacSesionesMovFile& PacSesionesMov();

}  // namespace rec
