#pragma once
// MotivosNoIncucai (MOT4): why a patient cannot be put on the transplant list. The rows
// come with the data folder; code 20 means the patient's own reasons text applies.
#include "runtime/storage/decl.h"

namespace rec {

struct MotivosNoIncucaiFile : rt::FileDef {
    MotivosNoIncucaiFile() : FileDef("MotivosNoIncucai", "MOT4") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 100);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Primary);
};

const MotivosNoIncucaiFile& MotivosNoIncucai();

}  // namespace rec
