#pragma once
// Provincias (PRO): the provinces.
// RESERVADO: the trailing part of the record, which no window reads; it must survive a rewrite.
#include "runtime/storage/decl.h"

namespace rec {

struct ProvinciasFile : rt::FileDef {
    ProvinciasFile() : FileDef("Provincias", "PRO", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGOPROVINCIA = shortField("CODIGOPROVINCIA");
    rt::Fld NOMBRE = stringField("NOMBRE", 30);
    rt::Fld ABREVIADO = stringField("ABREVIADO", 5);
    rt::Fld RESERVADO = stringField("RESERVADO", 6);
    rt::Key KeyCodProvincia = key("KeyCodProvincia", {CODIGOPROVINCIA}, rt::Primary);
    rt::Key KeyProvincia = key("KeyProvincia", {NOMBRE}, rt::NoCase | rt::Dup);
};

const ProvinciasFile& Provincias();

}  // namespace rec
