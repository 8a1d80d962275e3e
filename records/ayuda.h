#pragma once
// Ayuda (AYU): the help questions, numbered.
#include "runtime/storage/decl.h"

namespace rec {

struct AyudaFile : rt::FileDef {
    AyudaFile() : FileDef("Ayuda", "AYU", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld ORDEN = longField("ORDEN");
    rt::Fld CABEZAL = stringField("CABEZAL", 50);
    rt::Fld TEXTO = stringField("TEXTO", 5000);
    rt::Key KeyOrden = key("KeyOrden", {ORDEN}, rt::Primary);
    rt::Key KeyCabezal = key("KeyCabezal", {CABEZAL}, rt::NoCase);
};

const AyudaFile& Ayuda();

}  // namespace rec
