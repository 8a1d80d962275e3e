#pragma once
// MotivosEgresos (MOT): discharge reasons. The rows come with the data folder; nothing
// writes them.
#include "runtime/storage/decl.h"

namespace rec {

struct MotivosEgresosFile : rt::FileDef {
    MotivosEgresosFile() : FileDef("MotivosEgresos", "MOT") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld MOTIVO = stringField("MOTIVO", 40);
    rt::Key KeyMotivoEgreso = key("KeyMotivoEgreso", {MOTIVO}, rt::Dup);
};

const MotivosEgresosFile& MotivosEgresos();

}  // namespace rec
