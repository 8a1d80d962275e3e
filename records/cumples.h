#pragma once
// Cumples (CUM): the people whose birthdays are announced.
#include "runtime/storage/decl.h"

namespace rec {

struct CumplesFile : rt::FileDef {
    CumplesFile() : FileDef("Cumples", "CUM") {}
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld AGASAJADO = stringField("AGASAJADO", 30);
    rt::Key KeyFecha = key("KeyFecha", {FECHA}, rt::Dup);
    rt::Key KeyAgasajado = key("KeyAgasajado", {AGASAJADO});
};

const CumplesFile& Cumples();

}  // namespace rec
