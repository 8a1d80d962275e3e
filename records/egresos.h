#pragma once
// Egresos (EGR): a patient's discharges and re-admissions, any number per patient; billing
// reads them in date order. Fields without a name of their own are kept by their place in
// the record (CAMPOn); the names other subsystems give the same bytes are aliases.
#include "runtime/storage/decl.h"

namespace rec {

struct EgresosFile : rt::FileDef {
    EgresosFile() : FileDef("Egresos", "EGR", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld TIPO = byteField("TIPO");  // 1: a discharge, the only kind billing counts
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld CODIGOEGRESO = shortField("CODIGOEGRESO");
    rt::Fld CAMPO8 = stringField("CAMPO8", 40);
    rt::Fld CAMPO9 = byteField("CAMPO9");
    rt::Fld CAMPO10 = dateField("CAMPO10");
    rt::Fld CAMPO11 = byteField("CAMPO11");
    rt::Fld CAMPO12 = stringField("CAMPO12", 50);
    rt::Fld CAMPO13 = dateField("CAMPO13");
    rt::Fld CAMPO14 = byteField("CAMPO14");
    rt::Fld CAMPO15 = dateField("CAMPO15");
    rt::Fld CAMPO16 = stringField("CAMPO16", 50);
    rt::Fld CAMPO17 = stringField("CAMPO17", 100);
    rt::Fld CAMPO18 = stringField("CAMPO18", 100);
    rt::Fld CAMPO19 = shortField("CAMPO19");
    rt::Fld CAMPO20 = stringField("CAMPO20", 40);
    rt::Fld CAMPO21 = shortField("CAMPO21");
    rt::Fld FACTURAMES = shortField("FACTURAMES");  // 1: still billed in the month it left
    rt::Fld CAMPO23 = decimalField("CAMPO23", 9, 2);
    rt::Fld CAMPO24 = decimalField("CAMPO24", 9, 2);
    rt::Fld CAMPO25 = stringField("CAMPO25", 100);
    rt::Fld FECHAULTIMADIALISIS = stringField("FECHAULTIMADIALISIS", 100);

    rt::Fld TIPOEGRESO = alias("TIPOEGRESO", TIPO);
    rt::Fld CANTIDAD = alias("CANTIDAD", FACTURAMES);
    rt::Fld FACTURAR = alias("FACTURAR", FACTURAMES);

    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyMutAfiFecha = key("KeyMutAfiFecha", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, FECHA}, rt::Dup);
};

const EgresosFile& Egresos();

}  // namespace rec
