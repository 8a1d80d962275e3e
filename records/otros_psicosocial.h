#pragma once
// OtrosPsicosocial (OTR12): psychosocial records, bound to a professional.
#include "runtime/storage/decl.h"

namespace rec {

struct OtrosPsicosocialFile : rt::FileDef {
    OtrosPsicosocialFile() : FileDef("OtrosPsicosocial", "OTR12") {}
    rt::Fld PROFESIONAL = longField("PROFESIONAL");
    rt::Key KeyProfesional = key("KeyProfesional", {PROFESIONAL}, rt::Dup);
};

const OtrosPsicosocialFile& OtrosPsicosocial();

}  // namespace rec
