#pragma once
// INLINE (INL): a file the main program only opens (so that it exists in the data
// folder) and keeps open; nothing reads or writes its record.
#include "runtime/storage/decl.h"

namespace rec {

struct InlineFile : rt::FileDef {
    InlineFile() : FileDef("INLINE", "INL") {}
    rt::Fld LINEA = stringField("LINEA", 255);
};

const InlineFile& INLINE();

}  // namespace rec
