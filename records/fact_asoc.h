#pragma once
// FactAsoc (FAC2): invoice headers sent through the association.
#include "runtime/storage/decl.h"

namespace rec {

struct FactAsocFile : rt::FileDef {
    FactAsocFile() : FileDef("FactAsoc", "FAC2") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
};

const FactAsocFile& FactAsoc();

}  // namespace rec
