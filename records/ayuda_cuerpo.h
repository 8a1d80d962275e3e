#pragma once
// AyudaCuerpo (AYU1): the answers of a help question.
#include "runtime/storage/decl.h"

namespace rec {

struct AyudaCuerpoFile : rt::FileDef {
    AyudaCuerpoFile() : FileDef("AyudaCuerpo", "AYU1") {}
    rt::Fld ORDEN = longField("ORDEN");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 5000);
    rt::Key KeyOrden = key("KeyOrden", {ORDEN}, rt::Dup);
};

const AyudaCuerpoFile& AyudaCuerpo();

}  // namespace rec
