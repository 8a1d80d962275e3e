#pragma once
// HHOJADIAL (HHJ): historic dialysis sheets, bound to a nephrologist.
#include "runtime/storage/decl.h"

namespace rec {

struct HHOJADIALFile : rt::FileDef {
    HHOJADIALFile() : FileDef("HHOJADIAL", "HHJ") {}
    rt::Fld NEFROLOGO = longField("NEFROLOGO");
    rt::Key KeyNefrologo = key("KeyNefrologo", {NEFROLOGO}, rt::Dup);
};

const HHOJADIALFile& HHOJADIAL();

}  // namespace rec
