#pragma once
// MotivosReIngreso (MOT2): re-admission reasons.
#include "runtime/storage/decl.h"

namespace rec {

struct MotivosReIngresoFile : rt::FileDef {
    MotivosReIngresoFile() : FileDef("MotivosReIngreso", "MOT2", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld MOTIVO = stringField("MOTIVO", 40);
    rt::Key KeyMotivo = key("KeyMotivo", {MOTIVO}, rt::NoCase | rt::Dup);
};

const MotivosReIngresoFile& MotivosReIngreso();

}  // namespace rec
