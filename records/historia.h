#pragma once
// HISTORIA (HIS): medical histories, bound to a physician.
#include "runtime/storage/decl.h"

namespace rec {

struct HISTORIAFile : rt::FileDef {
    HISTORIAFile() : FileDef("HISTORIA", "HIS") {}
    rt::Fld MEDICO = longField("MEDICO");
    rt::Key KeyMedico = key("KeyMedico", {MEDICO}, rt::Dup);
};

const HISTORIAFile& HISTORIA();

}  // namespace rec
