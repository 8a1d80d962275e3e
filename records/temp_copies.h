#pragma once
// The tables of an invoice's export set that are plain copies of a live file: the live
// file's declaration under the copy's name and prefix, so that a row is copied slot by
// slot. A copy lives only as a one-table file of its own (the export's staging folder, an
// archive read back), opened there by name: never in a data folder, where it would reach
// the live file's table. TempMut keeps the coverage layout, of which the export fills only
// a part.
#include "records/ciudad.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/mutuales.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "records/profesionales.h"

namespace rec {

template <class Source>
struct CopyOf : Source {
    template <class... Args>
    CopyOf(const char* name, const char* prefix, Args... args) : Source(args...) {
        this->setName(name);
        this->setPrefix(prefix);
    }
};

// The exported patients; the acute and consultation exports put the invoice's presentation
// into the first SHORT after the centre.
struct TEMPacientesFile : CopyOf<PacientesFile> {
    TEMPacientesFile() : CopyOf("TEMPacientes", "TPC", "TEMPacientes", "TPC") {}
    rt::Fld PRESENTACION = alias("PRESENTACION", CAMPO10);
};

const CopyOf<FactCabFile>& TEMPFactCab();
const CopyOf<FacCueFile>& TEMPFacCue();
const CopyOf<PacLabFile>& TEMLab();
const CopyOf<PacRelevamientosFile>& TEMPReleva();
const CopyOf<HClinicasFile>& TEMPHClinicas();
const CopyOf<PatientReportFile>& TEMPInfAmb();
const CopyOf<PatientReportFile>& TEMPInfSico();
const CopyOf<EcografiaFile>& TEMPEcografia();
const CopyOf<CiudadFile>& TEMPCiudad();
const CopyOf<ProfesionalesFile>& TEMPProfes();
const CopyOf<EgresosFile>& TEMPEgresos();
const TEMPacientesFile& TEMPacientes();
const CopyOf<MutualesFile>& TempMut();

}  // namespace rec
