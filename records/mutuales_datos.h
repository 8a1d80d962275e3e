#pragma once
// MutualesDatos (MUT7): a coverage's billing notes, one record per coverage.
#include "runtime/storage/decl.h"

namespace rec {

struct MutualesDatosFile : rt::FileDef {
    MutualesDatosFile() : FileDef("MutualesDatos", "MUT7") {}
    rt::Fld CODIGOMUT = shortField("CODIGOMUT");  // 0
    rt::Fld Datos = memoField("Datos", 64000);
    rt::Key KeyCodigoMut = key("KeyCodigoMut", {CODIGOMUT}, rt::Primary);
};

const MutualesDatosFile& MutualesDatos();

}  // namespace rec
