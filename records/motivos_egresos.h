#pragma once
// MotivosEgresos (MOT): discharge reasons. The rows come with the data folder; nothing
// writes them.
// The name key ignores case: its list is searched by what the user types.
#include "runtime/storage/decl.h"

namespace rec {

struct MotivosEgresosFile : rt::FileDef {
    MotivosEgresosFile() : FileDef("MotivosEgresos", "MOT", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld MOTIVO = stringField("MOTIVO", 40);
    rt::Key KeyMotivoEgreso = key("KeyMotivoEgreso", {MOTIVO}, rt::NoCase | rt::Dup);
};

const MotivosEgresosFile& MotivosEgresos();

}  // namespace rec
