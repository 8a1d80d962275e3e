#pragma once
// FirmantesPlanillas (FIR): the signers printed on the haemodialysis sheets (277 bytes):
// the mark for the sheet, the kind (1 doctor, 2 technician), name, speciality, licence
// and the signature picture.
#include "runtime/storage/decl.h"

namespace rec {

struct FirmantesPlanillasFile : rt::FileDef {
    static constexpr int kLayout = 2;  // 2: the whole record
    FirmantesPlanillasFile() : FileDef("FirmantesPlanillas", "FIR", {}, kLayout) {}
    rt::Fld CHECK = byteField("CHECK");                           // 0
    rt::Fld ES = byteField("ES");                                 // 1
    rt::Fld NOMBRE = stringField("NOMBRE", 30);                   // 2
    rt::Fld ESPECIALIDAD = stringField("ESPECIALIDAD", 25);       // 32
    rt::Fld MP = stringField("MP", 20);                           // 57
    rt::Fld UBICACIONFIRMA = stringField("UBICACIONFIRMA", 200);  // 77
    rt::Key KeyCheck = key("KeyCheck", {CHECK, NOMBRE}, rt::Dup);
};

const FirmantesPlanillasFile& FirmantesPlanillas();

}  // namespace rec
