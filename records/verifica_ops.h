#pragma once
// VerificaOps (VER): the findings of the last OP verification of an invoice, in the order
// the run added them; no key. OP2 to OP5 are never written.
#include "runtime/storage/decl.h"

namespace rec {

struct VerificaOpsFile : rt::FileDef {
    VerificaOpsFile() : FileDef("VerificaOps", "VER", "VeriOps.tps") {}
    rt::Fld NROAFI = realField("NROAFI");
    rt::Fld NOMBREAFI = stringField("NOMBREAFI", 30);
    rt::Fld OP1 = realField("OP1");
    rt::Fld OP2 = realField("OP2");
    rt::Fld OP3 = realField("OP3");
    rt::Fld OP4 = realField("OP4");
    rt::Fld OP5 = realField("OP5");
    rt::Fld PROBLEMA = stringField("PROBLEMA", 1000);
};

const VerificaOpsFile& VerificaOps();

}  // namespace rec
