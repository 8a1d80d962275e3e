#pragma once
// HOJADIAL (HOJ): dialysis sheets, bound to a nephrologist.
#include "runtime/storage/decl.h"

namespace rec {

struct HOJADIALFile : rt::FileDef {
    HOJADIALFile() : FileDef("HOJADIAL", "HOJ") {}
    rt::Fld NEFROLOGO = longField("NEFROLOGO");
    rt::Key KeyNefrologo = key("KeyNefrologo", {NEFROLOGO}, rt::Dup);
};

const HOJADIALFile& HOJADIAL();

}  // namespace rec
