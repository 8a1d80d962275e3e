#pragma once
// CateAfi (CAT): affiliate categories per coverage and city.
#include "runtime/storage/decl.h"

namespace rec {

struct CateAfiFile : rt::FileDef {
    CateAfiFile() : FileDef("CateAfi", "CAT") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Key CodCobertura = key("CodCobertura", {CODIGOMUTUAL}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
};

const CateAfiFile& CateAfi();

}  // namespace rec
