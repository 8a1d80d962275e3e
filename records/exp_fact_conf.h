#pragma once
// EXPFactConf (EXP): exported consolidated invoice headers.
#include "runtime/storage/decl.h"

namespace rec {

struct EXPFactConfFile : rt::FileDef {
    EXPFactConfFile() : FileDef("EXPFactConf", "EXP") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
};

const EXPFactConfFile& EXPFactConf();

}  // namespace rec
