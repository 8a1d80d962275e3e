/*
 * Declares file definitions that carry only a name and a prefix, no fields or keys. The prefix is
 * the name in capitals. Each accessor builds its definition once, on first call, and shares it
 * from then on. A single array passes every accessor to Registered during static initialization,
 * before main.
 */
#include "records/opaque_files.h"
#include "records/registry.h"

#include <algorithm>
#include <cctype>

namespace rec {

namespace {
// The name is taken by value, so the caller's string stays as it is while the copy is uppercased
// in place.
std::string capitals(std::string name) {
    // The cast to unsigned char keeps toupper defined for bytes above 127. Each letter follows the
    // current C locale.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}
}  // namespace

// "OInfLab" gets the prefix "OINFLAB". Two names that differ only in case would get the same
// prefix.
OpaqueFile::OpaqueFile(const std::string& name) : FileDef(name, capitals(name)) {}

// Built on the first call; C++ makes that construction thread-safe, and every later call returns
// the same object.
const OpaqueFile& CentrosAux() {
    static const OpaqueFile file("CentrosAux");
    return file;
}

const OpaqueFile& IMPFacCue() {
    static const OpaqueFile file("IMPFacCue");
    return file;
}

const OpaqueFile& HOtrosPtesDialisis() {
    static const OpaqueFile file("HOtrosPtesDialisis");
    return file;
}

const OpaqueFile& MovAltasBajas() {
    static const OpaqueFile file("MovAltasBajas");
    return file;
}

const OpaqueFile& OInfLab() {
    static const OpaqueFile file("OInfLab");
    return file;
}

const OpaqueFile& OInfPacC() {
    static const OpaqueFile file("OInfPacC");
    return file;
}

const OpaqueFile& OInfPacTP() {
    static const OpaqueFile file("OInfPacTP");
    return file;
}

// Capitals already present stay as they are: the prefix is "OTROANALISISFIJOS".
const OpaqueFile& OtroAnalisisFIJOS() {
    static const OpaqueFile file("OtroAnalisisFIJOS");
    return file;
}

const OpaqueFile& OtroCabResAna() {
    static const OpaqueFile file("OtroCabResAna");
    return file;
}

const OpaqueFile& OtroCueResAna() {
    static const OpaqueFile file("OtroCueResAna");
    return file;
}

const OpaqueFile& OtroEleResAna() {
    static const OpaqueFile file("OtroEleResAna");
    return file;
}

const OpaqueFile& OtrosAnalisis() {
    static const OpaqueFile file("OtrosAnalisis");
    return file;
}

const OpaqueFile& OtrosAntigenos() {
    static const OpaqueFile file("OtrosAntigenos");
    return file;
}

const OpaqueFile& OtrosComorbilidad() {
    static const OpaqueFile file("OtrosComorbilidad");
    return file;
}

const OpaqueFile& OtrosDiagAnaSeg() {
    static const OpaqueFile file("OtrosDiagAnaSeg");
    return file;
}

const OpaqueFile& OtrosDiagAnalitico() {
    static const OpaqueFile file("OtrosDiagAnalitico");
    return file;
}

const OpaqueFile& OtrosDialisis() {
    static const OpaqueFile file("OtrosDialisis");
    return file;
}

const OpaqueFile& OtrosEgresos() {
    static const OpaqueFile file("OtrosEgresos");
    return file;
}

const OpaqueFile& OtrosEstudios() {
    static const OpaqueFile file("OtrosEstudios");
    return file;
}

const OpaqueFile& OtrosEstudiosDPL() {
    static const OpaqueFile file("OtrosEstudiosDPL");
    return file;
}

const OpaqueFile& OtrosEstudiosECG() {
    static const OpaqueFile file("OtrosEstudiosECG");
    return file;
}

const OpaqueFile& OtrosEstudiosECO() {
    static const OpaqueFile file("OtrosEstudiosECO");
    return file;
}

// The prefix is "OTROSESTUDIOSECOAB", which differs from OtrosEstudiosECO's "OTROSESTUDIOSECO"
// only by its last two letters.
const OpaqueFile& OtrosEstudiosECOAB() {
    static const OpaqueFile file("OtrosEstudiosECOAB");
    return file;
}

const OpaqueFile& OtrosEstudiosFO() {
    static const OpaqueFile file("OtrosEstudiosFO");
    return file;
}

const OpaqueFile& OtrosEstudiosRX() {
    static const OpaqueFile file("OtrosEstudiosRX");
    return file;
}

const OpaqueFile& OtrosEstudiosURO() {
    static const OpaqueFile file("OtrosEstudiosURO");
    return file;
}

const OpaqueFile& OtrosEtiologia() {
    static const OpaqueFile file("OtrosEtiologia");
    return file;
}

const OpaqueFile& OtrosHC() {
    static const OpaqueFile file("OtrosHC");
    return file;
}

const OpaqueFile& OtrosIEV() {
    static const OpaqueFile file("OtrosIEV");
    return file;
}

const OpaqueFile& OtrosInconvenientesMov() {
    static const OpaqueFile file("OtrosInconvenientesMov");
    return file;
}

const OpaqueFile& OtrosOsteodistrofia() {
    static const OpaqueFile file("OtrosOsteodistrofia");
    return file;
}

const OpaqueFile& OtrosPrescHemo() {
    static const OpaqueFile file("OtrosPrescHemo");
    return file;
}

const OpaqueFile& OtrosRecirculado() {
    static const OpaqueFile file("OtrosRecirculado");
    return file;
}

const OpaqueFile& OtrosResAnalisis() {
    static const OpaqueFile file("OtrosResAnalisis");
    return file;
}

const OpaqueFile& OtrosTransRenal() {
    static const OpaqueFile file("OtrosTransRenal");
    return file;
}

const OpaqueFile& OtrosTransfusiones() {
    static const OpaqueFile file("OtrosTransfusiones");
    return file;
}

const OpaqueFile& OtrosTratMedicamento() {
    static const OpaqueFile file("OtrosTratMedicamento");
    return file;
}

const OpaqueFile& OtrosVacunacion() {
    static const OpaqueFile file("OtrosVacunacion");
    return file;
}

namespace {
// Each accessor defined above appears once, in the same order. An accessor missing from this array
// is never passed to Registered.
const Registered registered[] = {
    Registered(CentrosAux),
    Registered(IMPFacCue),
    Registered(HOtrosPtesDialisis),
    Registered(MovAltasBajas),
    Registered(OInfLab),
    Registered(OInfPacC),
    Registered(OInfPacTP),
    Registered(OtroAnalisisFIJOS),
    Registered(OtroCabResAna),
    Registered(OtroCueResAna),
    Registered(OtroEleResAna),
    Registered(OtrosAnalisis),
    Registered(OtrosAntigenos),
    Registered(OtrosComorbilidad),
    Registered(OtrosDiagAnaSeg),
    Registered(OtrosDiagAnalitico),
    Registered(OtrosDialisis),
    Registered(OtrosEgresos),
    Registered(OtrosEstudios),
    Registered(OtrosEstudiosDPL),
    Registered(OtrosEstudiosECG),
    Registered(OtrosEstudiosECO),
    Registered(OtrosEstudiosECOAB),
    Registered(OtrosEstudiosFO),
    Registered(OtrosEstudiosRX),
    Registered(OtrosEstudiosURO),
    Registered(OtrosEtiologia),
    Registered(OtrosHC),
    Registered(OtrosIEV),
    Registered(OtrosInconvenientesMov),
    Registered(OtrosOsteodistrofia),
    Registered(OtrosPrescHemo),
    Registered(OtrosRecirculado),
    Registered(OtrosResAnalisis),
    Registered(OtrosTransRenal),
    Registered(OtrosTransfusiones),
    Registered(OtrosTratMedicamento),
    Registered(OtrosVacunacion),
};
}  // namespace

}  // namespace rec
