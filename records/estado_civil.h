#pragma once
// EstadoCivil (EST): civil states.
#include "runtime/storage/decl.h"

namespace rec {

struct EstadoCivilFile : rt::FileDef {
    EstadoCivilFile() : FileDef("EstadoCivil", "EST", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld ESTADO = stringField("ESTADO", 25);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyEstado = key("KeyEstado", {ESTADO}, rt::NoCase);
};

const EstadoCivilFile& EstadoCivil();

}  // namespace rec
