#pragma once
// Asociacion (ASO): the associations' own records, with their city.
#include "runtime/storage/decl.h"

namespace rec {

struct AsociacionFile : rt::FileDef {
    AsociacionFile() : FileDef("Asociacion", "ASO") {}
    rt::Fld CODASOC = shortField("CODASOC");
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Key KeyCodAsoc = key("KeyCodAsoc", {CODASOC}, rt::Dup);
    rt::Key KeyOrdenCodPostal = key("KeyOrdenCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
};

const AsociacionFile& Asociacion();

}  // namespace rec
