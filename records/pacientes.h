#pragma once
// Pacientes (PAC): one patient of a centre, identified by coverage, affiliate, letter and centre.
#include "runtime/storage/decl.h"

namespace rec {

struct PacientesFile : rt::FileDef {
    PacientesFile() : FileDef("Pacientes", "PAC") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld TIPODOC = shortField("TIPODOC");
    rt::Fld ESTADOCIVIL = shortField("ESTADOCIVIL");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld ORDENCIUDAD = byteField("ORDENCIUDAD");
    rt::Fld MEDICODECLARA = longField("MEDICODECLARA");
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
    rt::Key KeyCodigoMutual = key("KeyCodigoMutual", {CODIGOMUTUAL}, rt::Dup);
    rt::Key KeyTipoDoc = key("KeyTipoDoc", {TIPODOC}, rt::Dup);
    rt::Key KeyEstadoCivil = key("KeyEstadoCivil", {ESTADOCIVIL}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {CODPOSTAL, ORDENCIUDAD}, rt::Dup);
    rt::Key KeyMedicoDeclara = key("KeyMedicoDeclara", {MEDICODECLARA}, rt::Dup);
};

const PacientesFile& Pacientes();

}  // namespace rec
