#pragma once
// Auditoria (AUD): audit rows per coverage.
#include "runtime/storage/decl.h"

namespace rec {

struct AuditoriaFile : rt::FileDef {
    AuditoriaFile() : FileDef("Auditoria", "AUD") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Key KeyCodigoMutual = key("KeyCodigoMutual", {CODIGOMUTUAL}, rt::Dup);
};

const AuditoriaFile& Auditoria();

}  // namespace rec
