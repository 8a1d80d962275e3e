#pragma once
// HClinicas (HCL): a patient's clinical history entries.
#include "runtime/storage/decl.h"

namespace rec {

struct HClinicasFile : rt::FileDef {
    HClinicasFile() : FileDef("HClinicas", "HCL") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODCENTRO = shortField("CODCENTRO");
    rt::Fld CODPRESTADOR = longField("CODPRESTADOR");
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODCENTRO}, rt::Dup);
    rt::Key KeyCodPrestador = key("KeyCodPrestador", {CODPRESTADOR}, rt::Dup);
};

const HClinicasFile& HClinicas();

}  // namespace rec
