#pragma once
// Files whose layout comes with the outside library and of which the link rules need
// nothing but to open and lock them with the rest of a transaction set: one opaque field
// stands for the whole record. The prefix is the name in capitals.
#include <string>

#include "runtime/storage/decl.h"

namespace rec {

struct OpaqueFile : rt::FileDef {
    explicit OpaqueFile(const std::string& name);
    rt::Fld REGISTRO = blobField("REGISTRO");
};

const OpaqueFile& CentrosAux();
const OpaqueFile& IMPFacCue();
const OpaqueFile& HOtrosPtesDialisis();
const OpaqueFile& MovAltasBajas();
const OpaqueFile& OInfLab();
const OpaqueFile& OInfPacC();
const OpaqueFile& OInfPacTP();
const OpaqueFile& OtroAnalisisFIJOS();
const OpaqueFile& OtroCabResAna();
const OpaqueFile& OtroCueResAna();
const OpaqueFile& OtroEleResAna();
const OpaqueFile& OtrosAnalisis();
const OpaqueFile& OtrosAntigenos();
const OpaqueFile& OtrosComorbilidad();
const OpaqueFile& OtrosDiagAnaSeg();
const OpaqueFile& OtrosDiagAnalitico();
const OpaqueFile& OtrosDialisis();
const OpaqueFile& OtrosEgresos();
const OpaqueFile& OtrosEstudios();
const OpaqueFile& OtrosEstudiosDPL();
const OpaqueFile& OtrosEstudiosECG();
const OpaqueFile& OtrosEstudiosECO();
const OpaqueFile& OtrosEstudiosECOAB();
const OpaqueFile& OtrosEstudiosFO();
const OpaqueFile& OtrosEstudiosRX();
const OpaqueFile& OtrosEstudiosURO();
const OpaqueFile& OtrosEtiologia();
const OpaqueFile& OtrosHC();
const OpaqueFile& OtrosIEV();
const OpaqueFile& OtrosInconvenientesMov();
const OpaqueFile& OtrosOsteodistrofia();
const OpaqueFile& OtrosPrescHemo();
const OpaqueFile& OtrosRecirculado();
const OpaqueFile& OtrosResAnalisis();
const OpaqueFile& OtrosTransRenal();
const OpaqueFile& OtrosTransfusiones();
const OpaqueFile& OtrosTratMedicamento();
const OpaqueFile& OtrosVacunacion();

}  // namespace rec
