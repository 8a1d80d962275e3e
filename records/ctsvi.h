#pragma once
// CTSVI (CTS): the SVI findings of a centre's last APROSS run, one row per patient and
// presentation. The identity is as wide as the invoice line's (affiliate, letter and name
// whole), and the centre leads the key, so that one centre's run neither empties nor
// shows another centre's findings.
#include "runtime/storage/decl.h"

namespace rec {

struct CtsviFile : rt::FileDef {
    CtsviFile() : FileDef("CTSVI", "CTS") {}
    rt::Fld PERIODO = dateField("PERIODO");
    rt::Fld MUTUAL = decimalField("MUTUAL", 5, 0);
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CENTRO = decimalField("CENTRO", 7, 0);
    rt::Fld PRESENTACION = byteField("PRESENTACION");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld NOTA1 = stringField("NOTA1", 500);  // no validation row for the month
    rt::Fld NOTA2 = stringField("NOTA2", 500);  // dialysis
    rt::Fld NOTA3 = stringField("NOTA3", 500);  // transport
    rt::Fld FACTURA = longField("FACTURA");     // the invoice code of the run that found it

    rt::Key KeyUnica =
        key("KeyUnica", {CENTRO, PERIODO, MUTUAL, NROAFILIADO, LETRA, PRESENTACION}, rt::Primary);
    rt::Key KeyNombre = key("KeyNombre", {CENTRO, NOMBRE}, rt::Dup | rt::NoCase);
};

const CtsviFile& Ctsvi();

}  // namespace rec
