#pragma once
// FirmantesPlanillas (FIR): the signers printed on the session sheets.
#include "runtime/storage/decl.h"

namespace rec {

struct FirmantesPlanillasFile : rt::FileDef {
    FirmantesPlanillasFile() : FileDef("FirmantesPlanillas", "FIR") {}
    rt::Fld CHECK = byteField("CHECK");
    rt::Key KeyCheck = key("KeyCheck", {CHECK}, rt::Dup);
};

const FirmantesPlanillasFile& FirmantesPlanillas();

}  // namespace rec
