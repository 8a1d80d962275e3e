#pragma once
// CPDMov (CPD): patient-bound rows that also name a city's postal code and a physician.
#include "runtime/storage/decl.h"

namespace rec {

struct CPDMovFile : rt::FileDef {
    CPDMovFile() : FileDef("CPDMov", "CPD") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld MEDICO = longField("MEDICO");
    rt::Key KeyRelPacientes = key("KeyRelPacientes", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyCobertura = key("KeyCobertura", {CODIGOMUTUAL}, rt::Dup);
    rt::Key KeyCiudad = key("KeyCiudad", {CODPOSTAL}, rt::Dup);
    rt::Key KeyMedico = key("KeyMedico", {MEDICO}, rt::Dup);
};

const CPDMovFile& CPDMov();

}  // namespace rec
