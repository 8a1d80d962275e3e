#pragma once
// EstadoCivil (EST): civil states.
#include "runtime/storage/decl.h"

namespace rec {

struct EstadoCivilFile : rt::FileDef {
    EstadoCivilFile() : FileDef("EstadoCivil", "EST") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld ESTADO = stringField("ESTADO", 25);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyEstado = key("KeyEstado", {ESTADO});
};

const EstadoCivilFile& EstadoCivil();

}  // namespace rec
