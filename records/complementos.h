#pragma once
// Complementos (COM1): the names of the complement presentations, one row per presentation
// value. AliasComplementos (ALI28) is read by the lists and reports for the label.
#include "runtime/storage/decl.h"

namespace rec {

struct ComplementosFile : rt::FileDef {
    explicit ComplementosFile(const char* name = "Complementos", const char* prefix = "COM1")
        : FileDef(name, prefix, "Complementos.tps") {}
    rt::Fld NUMERO = shortField("NUMERO");  // n+1 for complement number n
    rt::Fld NOMBRE = stringField("NOMBRE", 30);
    rt::Fld NOMBREREPORTE = stringField("NOMBREREPORTE", 30);
    rt::Fld SIGLA = stringField("SIGLA", 20);
    rt::Key KeyNumero = key("KeyNumero", {NUMERO}, rt::Primary);
};

const ComplementosFile& Complementos();
const ComplementosFile& AliasComplementos();

}  // namespace rec
