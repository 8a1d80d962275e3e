/*
 * Declares a Coberturas table with a field of each kind, an alias field and four keys: primary,
 * case-blind with duplicates, mixed with a descending part, and optional.
 */
#pragma once
// Small declarations that exercise every kind of field and key.
#include "runtime/storage/decl.h"

namespace sample {

struct Coverages : rt::FileDef {
    Coverages() : FileDef("Coberturas", "COB") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld NOMBRE = stringField("NOMBRE", 10);
    rt::Fld IMPORTE = decimalField("IMPORTE", 15, 2);
    rt::Fld TIPO = byteField("TIPO");
    rt::Fld KMS = realField("KMS");
    rt::Fld VALORES = decimalField("VALORES", 9, 2, 3);
    rt::Fld SIGLA = stringField("SIGLA", 7);
    rt::Fld NOTAS = memoField("NOTAS", 2000);
    rt::Fld CODIGOMUTUAL = alias("CODIGOMUTUAL", CODIGO);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::NoCase | rt::Dup);
    rt::Key KeyTipoDesc = key("KeyTipoDesc", {TIPO, rt::desc(CODIGO)});
    rt::Key KeySigla = key("KeySigla", {SIGLA}, rt::Opt);
};

// A function-local static, so every caller shares one declaration built on first use.
inline const Coverages& coverages() {
    static const Coverages c;
    return c;
}

}  // namespace sample
