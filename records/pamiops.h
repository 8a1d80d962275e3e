#pragma once
// PAMIOPS (PAM9): the chamber's register of OPs of every centre, downloaded whole from the
// maker's web server into "PamOps.tps"; the system only reads it. It carries no affiliate
// letter. Bytes 86 to 108 are the publisher's and read by nobody.
#include "runtime/storage/decl.h"

namespace rec {

struct PamiOpsFile : rt::FileDef {
    explicit PamiOpsFile(const char* name = "PAMIOPS") : FileDef(name, "PAM9", "PamOps.tps") {}
    rt::Fld OP = realField("OP");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld PRACTICA1 = realField("PRACTICA1");  // module and category codes
    rt::Fld PRACTICA2 = realField("PRACTICA2");  // admission codes
    rt::Fld RESERVADO = stringField("RESERVADO", 23);
    rt::Fld CODCENTRO = shortField("CODCENTRO");
    rt::Key KeyOP = key("KeyOP", {OP}, rt::Dup);
    rt::Key KeyCodCentro = key("KeyCodCentro", {CODCENTRO}, rt::Dup);
};

const PamiOpsFile& PAMIOPS();

}  // namespace rec
