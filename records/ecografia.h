/*
 * Describes echography reports: the patient by coverage, affiliate number, letter and centre, plus
 * RESPONSABLE, a date, three unnamed byte fields and an INFORME memo sized 64000.
 */
#pragma once
// Ecografia (ECO): a patient's echography report.
#include "runtime/storage/decl.h"

namespace rec {

struct EcografiaFile : rt::FileDef {
    EcografiaFile() : FileDef("Ecografia", "ECO", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CAMPO5 = shortField("CAMPO5");
    rt::Fld RESPONSABLE = longField("RESPONSABLE");
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CAMPO8 = byteField("CAMPO8");
    rt::Fld CAMPO9 = byteField("CAMPO9");
    rt::Fld CAMPO10 = byteField("CAMPO10");
    rt::Fld INFORME = memoField("INFORME", 64000);
    // Both keys allow duplicates, so one patient or one RESPONSABLE value may have many reports.
    rt::Key KeyCod = key("KeyCod", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyResponsable = key("KeyResponsable", {RESPONSABLE}, rt::Dup);
};

const EcografiaFile& Ecografia();

}  // namespace rec
