/*
 * Declares EXPFactCue lines with two short fields, ASOCIACION and CODIGOMUTUAL, each indexed by a
 * key of its own.
 */
#pragma once
// EXPFactCue (EXP1): exported invoice lines.
#include "runtime/storage/decl.h"

namespace rec {

struct EXPFactCueFile : rt::FileDef {
    EXPFactCueFile() : FileDef("EXPFactCue", "EXP1") {}
    rt::Fld ASOCIACION = shortField("ASOCIACION");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    // Dup on both keys: many lines may share one ASOCIACION or one CODIGOMUTUAL.
    rt::Key KeyAsociacion = key("KeyAsociacion", {ASOCIACION}, rt::Dup);
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
};

const EXPFactCueFile& EXPFactCue();

}  // namespace rec
