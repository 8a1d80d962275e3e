#pragma once
// PROVLAB (PAM5): the incentive laboratory report of a patient for one billed period.
// Every reader looks a report up with the letter blank. The unnamed values and dates are
// read by nobody but the exports, which copy them as they are; they keep their places.
#include "runtime/storage/decl.h"

namespace rec {

struct ProvLabFile : rt::FileDef {
    ProvLabFile() : FileDef("PROVLAB", "PAM5", {}, 2) {}  // layout 2: the whole record
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 50);  // the patient's name
    rt::Fld PERIODO = dateField("PERIODO");                // the 1st of the billed month
    rt::Fld FECHA = dateField("FECHA");                    // the report's first date
    rt::Fld VALOR073 = decimalField("VALOR073", 7, 2);
    rt::Fld HEMOGLOBINA = decimalField("HEMOGLOBINA", 7, 2);  // g/dl, 0: not entered
    rt::Fld VALOR081 = decimalField("VALOR081", 7, 2);
    rt::Fld FECHA085 = dateField("FECHA085");
    rt::Fld VALOR089 = decimalField("VALOR089", 7, 2);
    rt::Fld FECHA093 = dateField("FECHA093");
    rt::Fld VALOR097 = decimalField("VALOR097", 7, 2);
    rt::Fld FOSFATEMIA = decimalField("FOSFATEMIA", 7, 2);  // mg/dl, 0: not entered
    rt::Fld VALOR105 = decimalField("VALOR105", 7, 2);
    rt::Fld FECHA109 = dateField("FECHA109");
    rt::Fld ALBUMINA = decimalField("ALBUMINA", 7, 2);  // g/dl, 0: not entered
    rt::Fld FECHA117 = dateField("FECHA117");
    rt::Fld VALOR121 = decimalField("VALOR121", 7, 2);
    rt::Fld FECHA125 = dateField("FECHA125");
    rt::Fld VALOR129 = decimalField("VALOR129", 7, 2);
    rt::Fld VALOR133 = decimalField("VALOR133", 7, 0);
    rt::Fld VALOR137 = decimalField("VALOR137", 7, 2);
    rt::Fld VALOR141 = decimalField("VALOR141", 7, 2);
    rt::Fld VALOR145 = decimalField("VALOR145", 7, 2);
    rt::Fld VALOR149 = decimalField("VALOR149", 7, 2);
    rt::Fld VALOR153 = decimalField("VALOR153", 7, 2);
    rt::Fld VALOR157 = decimalField("VALOR157", 7, 2);
    rt::Fld FECHA161 = dateField("FECHA161");
    rt::Fld VALOR165 = decimalField("VALOR165", 7, 2);
    rt::Fld FECHA169 = dateField("FECHA169");
    rt::Fld VALOR173 = decimalField("VALOR173", 7, 2);
    rt::Fld FECHA177 = dateField("FECHA177");
    rt::Fld VALOR181 = decimalField("VALOR181", 7, 2);
    rt::Fld FECHA185 = dateField("FECHA185");
    rt::Fld VALOR189 = decimalField("VALOR189", 7, 2);
    rt::Fld FECHA193 = dateField("FECHA193");
    rt::Fld HBSAG = stringField("HBSAG", 1);  // "+" or "-", blank: not entered
    rt::Fld FECHA198 = dateField("FECHA198");
    rt::Fld FECHA202 = dateField("FECHA202");
    rt::Fld VALOR206 = decimalField("VALOR206", 7, 2);
    rt::Fld HCV = stringField("HCV", 1);
    rt::Fld FECHA211 = dateField("FECHA211");
    rt::Fld HIV = stringField("HIV", 1);
    rt::Fld FECHA216 = dateField("FECHA216");
    rt::Fld RESERVADO220 = stringField("RESERVADO220", 5);
    // 1 Fav Nativa, 2 Fav Protesica, 3 Cateter Transitorio, 4 Cateter Definitivo, 5 Acceso Peritoneal
    rt::Fld ACCESOVASCULAR = byteField("ACCESOVASCULAR");
    rt::Fld FECHAACCESOVASCULAR = dateField("FECHAACCESOVASCULAR");
    rt::Fld RESERVADO230 = stringField("RESERVADO230", 36);
    rt::Fld VALOR266 = decimalField("VALOR266", 7, 2);
    rt::Fld KTV = realField("KTV");                  // 0: not entered
    rt::Fld LISTAESPERA = realField("LISTAESPERA");  // 7: registration on the waiting list started

    rt::Fld NOMBRE = alias("NOMBRE", RESERVADO1);

    rt::Key KeyUnica = key("KeyUnica", {CODIGOCENTRO, CODIGOMUTUAL, NROAFILIADO, LETRA, PERIODO}, rt::Primary);
    rt::Key KeyPeriodo = key("KeyPeriodo", {PERIODO}, rt::Dup);
};

const ProvLabFile& ProvLab();

}  // namespace rec
