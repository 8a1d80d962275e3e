#pragma once
// Capacitacion (CAP): job training.
#include "runtime/storage/decl.h"

namespace rec {

struct CapacitacionFile : rt::FileDef {
    CapacitacionFile() : FileDef("Capacitacion", "CAP") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 40);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyCapacitacion = key("KeyCapacitacion", {DESCRIPCION});
};

const CapacitacionFile& Capacitacion();

}  // namespace rec
