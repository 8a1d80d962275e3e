/*
 * Defines the export-set copies of live declarations, each built once on first call and renamed
 * through CopyOf, then registers every accessor in one array so allFiles lists them. Arguments
 * after the name and prefix go to the live declaration's own constructor.
 */
#include "records/temp_copies.h"
#include "records/registry.h"

namespace rec {

const CopyOf<FactCabFile>& TEMPFactCab() {
    // The three arguments after the prefix pass unchanged to FactCabFile's constructor; CopyOf
    // then sets name and prefix again over whatever it set.
    static const CopyOf<FactCabFile> file("TEMPFactCab", "TFCB", "TEMPFactCab", "TFCB", "TFacCab.tps");
    return file;
}
const CopyOf<FacCueFile>& TEMPFacCue() {
    static const CopyOf<FacCueFile> file("TEMPFacCue", "TFC", "TEMPFacCue", "TFC");
    return file;
}
const CopyOf<PacLabFile>& TEMLab() {
    // With no extra arguments the live declaration's default constructor runs, and only name and
    // prefix change afterwards.
    static const CopyOf<PacLabFile> file("TEMLab", "TLB");
    return file;
}
const CopyOf<PacRelevamientosFile>& TEMPReleva() {
    static const CopyOf<PacRelevamientosFile> file("TEMPReleva", "TRL");
    return file;
}
const CopyOf<HClinicasFile>& TEMPHClinicas() {
    static const CopyOf<HClinicasFile> file("TEMPHClinicas", "THC");
    return file;
}
const CopyOf<PatientReportFile>& TEMPInfAmb() {
    static const CopyOf<PatientReportFile> file("TEMPInfAmb", "TAB", "TEMPInfAmb", "TAB");
    return file;
}
// Both report copies share PatientReportFile, told apart by the names and prefixes they pass.
const CopyOf<PatientReportFile>& TEMPInfSico() {
    static const CopyOf<PatientReportFile> file("TEMPInfSico", "TIF", "TEMPInfSico", "TIF");
    return file;
}
const CopyOf<EcografiaFile>& TEMPEcografia() {
    static const CopyOf<EcografiaFile> file("TEMPEcografia", "TECO");
    return file;
}
const CopyOf<CiudadFile>& TEMPCiudad() {
    static const CopyOf<CiudadFile> file("TEMPCiudad", "CIU1");
    return file;
}
const CopyOf<ProfesionalesFile>& TEMPProfes() {
    static const CopyOf<ProfesionalesFile> file("TEMPProfes", "TPRO");
    return file;
}
const CopyOf<EgresosFile>& TEMPEgresos() {
    static const CopyOf<EgresosFile> file("TEMPEgresos", "EGR1");
    return file;
}
const TEMPacientesFile& TEMPacientes() {
    static const TEMPacientesFile file;
    return file;
}
const CopyOf<MutualesFile>& TempMut() {
    static const CopyOf<MutualesFile> file("TempMut", "MUT1");
    return file;
}

namespace {
// Registers all thirteen accessors of this file in one array.
const Registered registered[] = {
    Registered(TEMPFactCab),   Registered(TEMPFacCue), Registered(TEMLab),      Registered(TEMPReleva),
    Registered(TEMPHClinicas), Registered(TEMPInfAmb), Registered(TEMPInfSico), Registered(TEMPEcografia),
    Registered(TEMPCiudad),    Registered(TEMPProfes), Registered(TEMPEgresos), Registered(TEMPacientes),
    Registered(TempMut)};
}  // namespace

}  // namespace rec
