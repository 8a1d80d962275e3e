#pragma once
// Dependencias (DEP): the bodies a centre depends on.
#include "runtime/storage/decl.h"

namespace rec {

struct DependenciasFile : rt::FileDef {
    DependenciasFile() : FileDef("Dependencias", "DEP", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DEPENDENCIA = stringField("DEPENDENCIA", 40);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA}, rt::NoCase);
};

const DependenciasFile& Dependencias();

}  // namespace rec
