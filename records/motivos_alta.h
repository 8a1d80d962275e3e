#pragma once
// MotivosAlta (MOT1): admission reasons, as issued by the chamber.
#include "runtime/storage/decl.h"

namespace rec {

struct MotivosAltaFile : rt::FileDef {
    MotivosAltaFile() : FileDef("MotivosAlta", "MOT1", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld MOTIVO = stringField("MOTIVO", 60);
    rt::Key KeyMotivo = key("KeyMotivo", {MOTIVO}, rt::NoCase | rt::Dup);
};

const MotivosAltaFile& MotivosAlta();

}  // namespace rec
