/*
 * Declares FactConf headers with ASOCIACION, CODIGO, FECHA and CODIGOMUTUAL, indexed by two keys
 * that accept repeated values.
 */
#pragma once
// FactConf (FCC): consolidated invoice headers of an association.
#include "runtime/storage/decl.h"

namespace rec {

struct FactConfFile : rt::FileDef {
    FactConfFile() : FileDef("FactConf", "FCC") {}
    rt::Fld ASOCIACION = shortField("ASOCIACION");
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    // Dup: one ASOCIACION may own several consolidated headers, all found through this key.
    rt::Key KeyAsociacion = key("KeyAsociacion", {ASOCIACION}, rt::Dup);
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
};

const FactConfFile& FactConf();

}  // namespace rec
