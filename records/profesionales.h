/*
 * Declares the PRO1 table of professionals as fields in record order plus two keys, reached only
 * through the Profesionales accessor, which returns one shared instance built on first use.
 */
#pragma once
// Profesionales (PRO1): the health professionals of the centres.
#include "runtime/storage/decl.h"

namespace rec {

struct ProfesionalesFile : rt::FileDef {
    ProfesionalesFile() : FileDef("Profesionales", "PRO1", {}, 2) {}  // layout 2: text keys in the Spanish order
    // Fields pack in the order declared here, so moving or resizing one shifts every later byte
    // offset record_layout computes, and TEMPProfes, a CopyOf this declaration, inherits the same
    // order.
    rt::Fld CODINTERNO = longField("CODINTERNO");
    rt::Fld TIPOPROFESIONAL = shortField("TIPOPROFESIONAL");
    rt::Fld MATRICULA = stringField("MATRICULA", 15);
    rt::Fld TIPOMAT = byteField("TIPOMAT");
    rt::Fld TIPODOC = stringField("TIPODOC", 5);
    rt::Fld NRODOC = stringField("NRODOC", 15);
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld SEXO = byteField("SEXO");
    rt::Fld DOMICILIO = stringField("DOMICILIO", 50);
    rt::Fld CALLEPROF = stringField("CALLEPROF", 50);
    rt::Fld NUMERO = stringField("NUMERO", 5);
    rt::Fld PISO = stringField("PISO", 2);
    rt::Fld DPTO = stringField("DPTO", 5);
    rt::Fld ORDENPART = byteField("ORDENPART");
    rt::Fld CODPOSTALPART = shortField("CODPOSTALPART");
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 50);
    rt::Fld TELEFONOPART = stringField("TELEFONOPART", 50);
    rt::Fld ORDENPROF = byteField("ORDENPROF");
    rt::Fld CODPOSTALPROF = shortField("CODPOSTALPROF");
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 50);
    rt::Fld TELEFONOPROF = stringField("TELEFONOPROF", 50);
    rt::Fld ESPECPAMI = realField("ESPECPAMI");
    rt::Fld MATPROVINCIAL = stringField("MATPROVINCIAL", 6);
    // CODINTERNO alone forms the primary key; lookups by name go through KeyNombre, which compares
    // without regard to letter case.
    rt::Key KeyCodigoInterno = key("KeyCodigoInterno", {CODINTERNO}, rt::Primary);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::NoCase);
};

// Defined in profesionales.cpp as a function-local static, so the declaration is built on the
// first call.
const ProfesionalesFile& Profesionales();

}  // namespace rec
