#pragma once
// Cumples (CUM): the people whose birthdays are announced.
#include "runtime/storage/decl.h"

namespace rec {

struct CumplesFile : rt::FileDef {
    CumplesFile() : FileDef("Cumples", "CUM", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld AGASAJADO = stringField("AGASAJADO", 30);
    rt::Key KeyFecha = key("KeyFecha", {FECHA}, rt::Dup);
    rt::Key KeyAgasajado = key("KeyAgasajado", {AGASAJADO}, rt::NoCase);
};

const CumplesFile& Cumples();

}  // namespace rec
