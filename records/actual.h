#pragma once
// The log of applied updates, one row per update package.
#include "runtime/storage/decl.h"

namespace rec {

struct ActualFile : rt::FileDef {
    ActualFile() : FileDef("Actual", "ACT") {}
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 100);
    rt::Fld NRO = longField("NRO");
    rt::Key KeyActualizacion = key("KeyActualizacion", {NRO}, rt::Dup);
};
const ActualFile& Actual();

}  // namespace rec
