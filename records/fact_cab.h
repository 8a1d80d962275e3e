#pragma once
// FactCab (FAC): one invoice header.
#include "runtime/storage/decl.h"

namespace rec {

struct FactCabFile : rt::FileDef {
    FactCabFile() : FileDef("FactCab", "FAC") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld COBERTURA = shortField("COBERTURA");
    rt::Key KeyMutual = key("KeyMutual", {COBERTURA}, rt::Dup);
};

const FactCabFile& FactCab();

}  // namespace rec
