#pragma once
// MutualesPre (MUT2): a coverage's earlier prices, used for periods before its limit date.
// Only the fields billing reads are named; the ranges between are reserved.
#include "runtime/storage/decl.h"

namespace rec {

struct MutualesPreFile : rt::FileDef {
    MutualesPreFile() : FileDef("MutualesPre", "MUT2") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld NOMBRE = stringField("NOMBRE", 100);
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 250);
    rt::Fld AUDITORIA = stringField("AUDITORIA", 50);  // numeric text: day number of the limit date
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 132);
    rt::Fld OTROS = byteField("OTROS");
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 284);
    rt::Fld IMPORTECAPITA = decimalField("IMPORTECAPITA", 7, 2);
    rt::Fld VALORSESIONH = decimalField("VALORSESIONH", 9, 2);
    rt::Fld VALORSESIOND = decimalField("VALORSESIOND", 9, 2);
    rt::Fld RESERVADO4 = stringField("RESERVADO4", 14);
    rt::Fld COLOCACATETER = decimalField("COLOCACATETER", 9, 2);
    rt::Fld EXTRECATETER = decimalField("EXTRECATETER", 9, 2);
    rt::Fld PERENTRERA = decimalField("PERENTRERA", 9, 2);
    rt::Fld RESERVADO5 = stringField("RESERVADO5", 588);
    rt::Fld KMVALOR = decimalField("KMVALOR", 7, 2);
    rt::Fld RESERVADO6 = stringField("RESERVADO6", 4);
    rt::Fld EXTRAS = decimalField("EXTRAS", 7, 2);
    rt::Fld RESERVADO7 = stringField("RESERVADO7", 200);
    rt::Fld IMPORTEDPA = decimalField("IMPORTEDPA", 9, 2);
    rt::Fld RESERVADO8 = stringField("RESERVADO8", 15);
    rt::Fld IMPORTE4 = decimalField("IMPORTE4", 9, 2);
    // The earlier transport-amounts flag (1: transport amounts billed), at the place the
    // coverage keeps its own.
    rt::Fld FACTURATRASLADOS = alias("FACTURATRASLADOS", EXTRAS);
    rt::Key KeyCodigoMutual = key("Key:CodigoMutual", {CODIGO}, rt::Primary);
};

const MutualesPreFile& MutualesPre();

}  // namespace rec
