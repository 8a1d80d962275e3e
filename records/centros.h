#pragma once
// Centros (CEN): one dialysis centre that uses the system. Its fields stand at their byte
// offsets in the record; CAMPOn holds bytes only the outside centre form handles.
#include "runtime/storage/decl.h"

namespace rec {

struct CentrosFile : rt::FileDef {
    static constexpr int kLayout = 2;  // 2: the fields at their offsets, the zone flag
    CentrosFile() : FileDef("Centros", "CEN", {}, kLayout) {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");         // 0
    rt::Fld CAMPO2 = stringField("CAMPO2", 3081);              // 2
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);          // 3083
    rt::Fld CONDUCTOR = shortField("CONDUCTOR");               // 3143
    rt::Fld CAMPO3145 = shortField("CAMPO3145");               // 3145
    rt::Fld DEPENDENCIA = shortField("DEPENDENCIA");           // 3147
    rt::Fld CAMPO3149 = stringField("CAMPO3149", 109);         // 3149
    rt::Fld ORDEN = byteField("ORDEN");                        // 3258
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");               // 3259
    rt::Fld CAMPO3261 = stringField("CAMPO3261", 474);         // 3261
    rt::Fld UGL = stringField("UGL", 7);                       // 3735
    rt::Fld CAMPO3742 = stringField("CAMPO3742", 1521);        // 3742
    rt::Fld ZONADESFAVORABLE = byteField("ZONADESFAVORABLE");  // 5263, 1: an unfavourable zone
    rt::Fld CAMPO5264 = stringField("CAMPO5264", 202);         // 5264
    rt::Fld VTOAUTORIZACION = dateField("VTOAUTORIZACION");    // 5466
    rt::Fld CODIGOUGL = alias("CODIGOUGL", UGL);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOCENTRO}, rt::Primary);
    rt::Key KeyConductor = key("KeyConductor", {CONDUCTOR}, rt::Dup);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
    rt::Key KeyUGL = key("KeyUGL", {UGL}, rt::Dup);
};

const CentrosFile& Centros();

}  // namespace rec
