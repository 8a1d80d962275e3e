#pragma once
// Dependencias (DEP): the bodies a centre depends on.
#include "runtime/storage/decl.h"

namespace rec {

struct DependenciasFile : rt::FileDef {
    DependenciasFile() : FileDef("Dependencias", "DEP") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DEPENDENCIA = stringField("DEPENDENCIA", 40);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA});
};

const DependenciasFile& Dependencias();

}  // namespace rec
