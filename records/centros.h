#pragma once
// Centros (CEN): one dialysis centre that uses the system.
#include "runtime/storage/decl.h"

namespace rec {

struct CentrosFile : rt::FileDef {
    CentrosFile() : FileDef("Centros", "CEN") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);
    rt::Fld CONDUCTOR = shortField("CONDUCTOR");
    rt::Fld DEPENDENCIA = shortField("DEPENDENCIA");
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld UGL = stringField("UGL", 7);
    rt::Fld VTOAUTORIZACION = dateField("VTOAUTORIZACION");
    rt::Fld CODIGOUGL = alias("CODIGOUGL", UGL);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOCENTRO}, rt::Primary);
    rt::Key KeyConductor = key("KeyConductor", {CONDUCTOR}, rt::Dup);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
    rt::Key KeyUGL = key("KeyUGL", {UGL}, rt::Dup);
};

const CentrosFile& Centros();

}  // namespace rec
