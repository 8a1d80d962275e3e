#pragma once
// Ciudad (CIU): a locality: an order byte and a postal code identify it.
#include "runtime/storage/decl.h"

namespace rec {

struct CiudadFile : rt::FileDef {
    CiudadFile() : FileDef("Ciudad", "CIU", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld LOCALIDAD = stringField("LOCALIDAD", 80);
    rt::Fld ABREVIADO = stringField("ABREVIADO", 5);
    rt::Fld PROVINCIA = shortField("PROVINCIA");
    rt::Key KeyOrdenCodPostal = key("KeyOrdenCodPostal", {ORDEN, CODPOSTAL}, rt::Primary);
    rt::Key KeyCodPostal = key("KeyCodPostal", {CODPOSTAL}, rt::Dup);
    rt::Key KeyLocalidad = key("KeyLocalidad", {LOCALIDAD}, rt::NoCase | rt::Dup);
};

const CiudadFile& Ciudad();

}  // namespace rec
