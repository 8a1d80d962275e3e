#pragma once
// OtrosAccesoVascular (OTR9): vascular access records, bound to a professional.
#include "runtime/storage/decl.h"

namespace rec {

struct OtrosAccesoVascularFile : rt::FileDef {
    OtrosAccesoVascularFile() : FileDef("OtrosAccesoVascular", "OTR9") {}
    rt::Fld PROFESIONAL = longField("PROFESIONAL");
    rt::Key KeyProfesional = key("KeyProfesional", {PROFESIONAL}, rt::Dup);
};

const OtrosAccesoVascularFile& OtrosAccesoVascular();

}  // namespace rec
