#pragma once
// TipoProfesional (TIP): professions. The rows come with the data folder; nothing writes them.
#include "runtime/storage/decl.h"

namespace rec {

struct TipoProfesionalFile : rt::FileDef {
    TipoProfesionalFile() : FileDef("TipoProfesional", "TIP") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DESCRIP = stringField("DESCRIP", 30);
    rt::Fld ABREVIADO = stringField("ABREVIADO", 2);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
};

const TipoProfesionalFile& TipoProfesional();

}  // namespace rec
