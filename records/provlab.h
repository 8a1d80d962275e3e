#pragma once
// PROVLAB (PAM5): the incentive laboratory report of a patient for one billed period,
// kept by the PAMI order control. Every reader looks a report up with the letter blank.
#include "runtime/storage/decl.h"

namespace rec {

struct ProvLabFile : rt::FileDef {
    ProvLabFile() : FileDef("PROVLAB", "PAM5") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 50);
    rt::Fld PERIODO = dateField("PERIODO");  // the 1st of the billed month

    rt::Key KeyUnica = key("KeyUnica", {CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO, LETRA, PERIODO}, rt::Primary);
};

const ProvLabFile& ProvLab();

}  // namespace rec
