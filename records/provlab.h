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
    // The results the quality incentive is judged by.
    rt::Fld HEMOGLOBINA = decimalField("HEMOGLOBINA", 7, 2);  // g/dl
    rt::Fld ALBUMINA = decimalField("ALBUMINA", 7, 2);        // g/dl
    rt::Fld ACCESOVASCULAR = byteField("ACCESOVASCULAR");     // 1 to 5, see the quality report
    rt::Fld FECHAACCESO = dateField("FECHAACCESO");           // 0 when not declared
    rt::Fld C20 = realField("C20");                           // 7: under form C20

    rt::Key KeyUnica = key("KeyUnica", {CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO, LETRA, PERIODO}, rt::Primary);
};

const ProvLabFile& ProvLab();

}  // namespace rec
