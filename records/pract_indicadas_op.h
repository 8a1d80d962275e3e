#pragma once
// PractIndicadasOP (PRA): the practices ordered for a patient under an authorisation order
// (OP), kept by the OP configuration of the patient; billing only reads them.
#include "runtime/storage/decl.h"

namespace rec {

struct PractIndicadasOPFile : rt::FileDef {
    PractIndicadasOPFile() : FileDef("PractIndicadasOP", "PRA") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NROOP = realField("NROOP");                  // 0: no OP number
    rt::Fld FECHADESDE = dateField("FECHADESDE");
    rt::Fld FECHAHASTA = dateField("FECHAHASTA");        // 0: open-ended
    rt::Fld TIPO1 = byteField("TIPO1");
    rt::Fld TIPO2 = byteField("TIPO2");
    rt::Fld TIPO3 = byteField("TIPO3");
    rt::Fld TIPO4 = byteField("TIPO4");
    rt::Fld AMBULANCIA = byteField("AMBULANCIA");
    rt::Fld MES1 = byteField("MES1");
    rt::Fld MES2 = byteField("MES2");
    rt::Fld MES3 = byteField("MES3");
    rt::Fld TIPO5 = byteField("TIPO5");

    rt::Key KeyPaciente = key("KeyPaciente", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
};

const PractIndicadasOPFile& PractIndicadasOP();

}  // namespace rec
