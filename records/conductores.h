#pragma once
// Conductores (CON): the associations that group the centres.
// RESERVADO: the record's last two bytes, which nothing reads; zero in new records.
#include "runtime/storage/decl.h"

namespace rec {

struct ConductoresFile : rt::FileDef {
    ConductoresFile() : FileDef("Conductores", "CON", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 100);
    rt::Fld RESERVADO = shortField("RESERVADO");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyConductor = key("KeyConductor", {DESCRIPCION}, rt::NoCase);
};

const ConductoresFile& Conductores();

}  // namespace rec
