#pragma once
// PacientesAgudos (PAG): the acute-dialysis patients, billed apart.
#include "runtime/storage/decl.h"

namespace rec {

struct PacientesAgudosFile : rt::FileDef {
    PacientesAgudosFile() : FileDef("PacientesAgudos", "PAG") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
};

const PacientesAgudosFile& PacientesAgudos();

}  // namespace rec
