#pragma once
// PassParametros (PAS), "PassPtro.tps": the number of the update the updater installs,
// handed over by the main program in a file of its own in the data folder.
#include "runtime/storage/decl.h"

namespace rec {

struct PassParametrosFile : rt::FileDef {
    PassParametrosFile() : FileDef("PassParametros", "PAS", "PassPtro.tps") {}
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld NRO = realField("NRO");
    // The updater reads the record whose ORDEN is 1 through it.
    rt::Key KEYORDEN = key("KEYORDEN", {ORDEN}, rt::Dup);
};

const PassParametrosFile& PassParametros();

}  // namespace rec
