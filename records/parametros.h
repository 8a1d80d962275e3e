/*
 * Declares the Parametros record with only a name and a prefix, so FileDef's own defaults stand
 * for the disk name and layout that most files here pass. Rows are found by code and centre
 * together through the one key.
 */
#pragma once
// The per-centre billing parameters and system options (row 1 of each centre).
#include "runtime/storage/decl.h"

namespace rec {

struct ParametrosFile : rt::FileDef {
    ParametrosFile() : FileDef("Parametros", "PAR") {}
    rt::Fld CODIGO = realField("CODIGO");
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Fld NROFACTURA = stringField("NROFACTURA", 1);
    rt::Fld TIPOFACTURA = byteField("TIPOFACTURA");
    rt::Fld COPIASALIDA = byteField("COPIASALIDA");
    rt::Fld PERIODICIDAD = byteField("PERIODICIDAD");
    rt::Fld MOSTRARTIPS = realField("MOSTRARTIPS");
    rt::Fld SESIONESPRESCRIPTAS = byteField("SESIONESPRESCRIPTAS");
    rt::Fld COPIAINGRESO = byteField("COPIAINGRESO");
    rt::Fld TRASLADOSPROFE = realField("TRASLADOSPROFE");
    rt::Fld SININTERNET = realField("SININTERNET");
    rt::Fld FIRMADIGITAL = realField("FIRMADIGITAL");
    rt::Fld MATRICULA = realField("MATRICULA");
    rt::Fld TRANSFERENCIAWEB = realField("TRANSFERENCIAWEB");
    rt::Fld IMPRESORPDF = stringField("IMPRESORPDF", 100);
    rt::Fld NOMBREMEDICO = stringField("NOMBREMEDICO", 100);
    rt::Fld PATHFONDO = stringField("PATHFONDO", 100);
    rt::Fld PATHCONTABLE = stringField("PATHCONTABLE", 100);
    rt::Fld PATHFIRMA = stringField("PATHFIRMA", 100);
    // Built without Primary or Dup, so it takes key()'s default. CENTRO follows CODIGO, so the
    // rows of one code run in centre order.
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO, CENTRO});
};
const ParametrosFile& Parametros();

}  // namespace rec
