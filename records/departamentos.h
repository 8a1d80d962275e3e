#pragma once
// Departamentos (DEP1): a department with its billing code and the transport values the
// billing of coverages 5320 and 5360 uses. Maintained outside the system.
#include "runtime/storage/decl.h"

namespace rec {

struct DepartamentosFile : rt::FileDef {
    DepartamentosFile() : FileDef("Departamentos", "DEP1") {}
    rt::Fld CODIGO = shortField("CODIGO");                   // 0
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 50);    // 2
    rt::Fld OBSERVACION = stringField("OBSERVACION", 500);   // 52
    rt::Fld CODIGOFAC = stringField("CODIGOFAC", 10);        // 552
    rt::Fld VALORTRASLADOS = realField("VALORTRASLADOS");    // 562
    rt::Fld VALORTRASLADOS2 = realField("VALORTRASLADOS2");  // 570
    rt::Fld ADICIONALC19UNO = realField("ADICIONALC19UNO");  // 578
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyDescripcion = key("KeyDescripcion", {DESCRIPCION}, rt::Dup | rt::NoCase);
};

const DepartamentosFile& Departamentos();

}  // namespace rec
