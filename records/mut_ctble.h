#pragma once
// MutCtble (MUT4): a coverage's accounting parameters at one centre (136 bytes): debtor
// third party, voucher type, posting kind with its credit account, and the total's account.
#include "runtime/storage/decl.h"

namespace rec {

struct MutCtbleFile : rt::FileDef {
    MutCtbleFile() : FileDef("MutCtble", "MUT4") {}
    rt::Fld CODIGO = shortField("CODIGO");                // 0, the coverage
    rt::Fld CENTRO = shortField("CENTRO");                // 2
    rt::Fld NOMBRE = stringField("NOMBRE", 100);          // 4, the coverage's name when added
    rt::Fld TERCERO = realField("TERCERO");               // 104
    rt::Fld COMPROBANTE = stringField("COMPROBANTE", 3);  // 112
    rt::Fld AFECTACION = byteField("AFECTACION");         // 115, posting kind 1 to 4
    rt::Fld CTAGRAVADO = longField("CTAGRAVADO");         // 116
    rt::Fld CTANOGRAVADO = longField("CTANOGRAVADO");     // 120
    rt::Fld CTAEXENTA = longField("CTAEXENTA");           // 124
    rt::Fld CTABC = longField("CTABC");                   // 128
    rt::Fld CTATOTAL = longField("CTATOTAL");             // 132
    rt::Key KeyCtroMut = key("KeyCtroMut", {CENTRO, CODIGO}, rt::Primary);
};

const MutCtbleFile& MutCtble();

}  // namespace rec
