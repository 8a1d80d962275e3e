#pragma once
// Capacitacion (CAP): job training.
#include "runtime/storage/decl.h"

namespace rec {

struct CapacitacionFile : rt::FileDef {
    CapacitacionFile() : FileDef("Capacitacion", "CAP", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 40);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyCapacitacion = key("KeyCapacitacion", {DESCRIPCION}, rt::NoCase);
};

const CapacitacionFile& Capacitacion();

}  // namespace rec
