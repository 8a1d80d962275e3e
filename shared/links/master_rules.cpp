/*
 * Builds the single master rule set. Each master-data file is registered as a parent with the
 * fields its save-key keeps, the key that positions its delete and update, the relations that tie
 * dependents to it, and the files an update takes along. The helpers in the anonymous namespace
 * assemble ParentRules and Relation values, and the add functions register them subject by
 * subject. fill runs all the add functions once, and masterRules hands out the result.
 */
#include "shared/links/master_rules.h"

#include <initializer_list>

#include "records/asociacion.h"
#include "records/auditoria.h"
#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/capacitacion.h"
#include "records/cate_afi.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/control_altas.h"
#include "records/cpd_mov.h"
#include "records/cumples.h"
#include "records/dependencias.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/espec_pami.h"
#include "records/estado_civil.h"
#include "records/exp_fact_conf.h"
#include "records/exp_fact_cue.h"
#include "records/fac_cue.h"
#include "records/fac_cue_asoc.h"
#include "records/fac_cue_conf.h"
#include "records/fact_asoc.h"
#include "records/fact_cab.h"
#include "records/fact_conf.h"
#include "records/firmantes_planillas.h"
#include "records/hclinicas.h"
#include "records/hclinicas_c.h"
#include "records/hhojadial.h"
#include "records/historia.h"
#include "records/hojadial.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/motivos_alta.h"
#include "records/motivos_reingreso.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/opaque_files.h"
#include "records/opt_mov.h"
#include "records/otros_acceso_vascular.h"
#include "records/otros_pacientes.h"
#include "records/otros_psicosocial.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_relevamientos.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "records/tipo_doc.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"

namespace sh::links {

namespace {

using Files = std::vector<const rt::FileDef*>;

// Marks the relation Restrict. In every call here, each pair in fields puts the parent's field
// first and the child's field second.
Relation restrict(const rt::FileDef& child, rt::Key key, std::vector<LinkField> fields) {
    return {&child, key, std::move(fields), OnDelete::Restrict};
}

// Marks the relation KeyOnly. The patient and history rules are built only from relations of this
// kind.
Relation keyOnly(const rt::FileDef& child, rt::Key key, std::vector<LinkField> fields) {
    return {&child, key, std::move(fields), OnDelete::KeyOnly};
}

// A patient's own file, matched on the four identity fields of the patient.
Relation patientFile(const rt::FileDef& child, rt::Key key, rt::Fld coverage, rt::Fld affiliate, rt::Fld letter,
                     rt::Fld centre) {
    // The pairs follow the Pacientes fields in a fixed order: coverage, affiliate, letter, centre.
    // Each child supplies its own field for each of them.
    const auto& P = rec::Pacientes();
    return keyOnly(
        child, key,
        {{P.CODIGOMUTUAL, coverage}, {P.NROAFILIADO, affiliate}, {P.LETRA, letter}, {P.CODIGOCENTRO, centre}});
}

// A dependent whose save-key keeps fields that no rule of this set compares.
ParentRules keepsOnly(const rt::FileDef& file, std::vector<rt::Fld> key) {
    // Sets only the file and the saved key; every other member keeps the ParentRules default. The
    // centre rules below change the update place and key afterwards.
    ParentRules r;
    r.file = &file;
    r.savedKey = std::move(key);
    return r;
}

// A parent whose form deletes and saves through the rules, positioned by its key.
ParentRules keyed(const rt::FileDef& file, std::vector<rt::Fld> savedKey, rt::Key key, std::vector<Relation> relations,
                  Files updateSet) {
    // The same key is used both to find the record to delete and to position the update.
    ParentRules r;
    r.file = &file;
    r.savedKey = std::move(savedKey);
    r.deleteKey = key;
    r.update = UpdatePlace::ByKey;
    r.updateKey = key;
    r.relations = std::move(relations);
    r.updateSet = std::move(updateSet);
    return r;
}

// Every file a coverage code change can reach through a patient.
Files patientSet() {
    // The sixteen files are Pacientes itself, the fourteen children of the patient rules and
    // HClinicasC, which is the child of the history rules. A new patient file should therefore
    // appear here as well as among those relations.
    return {&rec::CPDMov(),     &rec::ControlAltas(), &rec::Ecografia(),        &rec::Egresos(),
            &rec::FacCue(),     &rec::FacCueAsoc(),   &rec::FacCueConf(),       &rec::HClinicas(),
            &rec::HClinicasC(), &rec::InfAmb(),       &rec::InfSico(),          &rec::OPTMov(),
            &rec::PacLab(),     &rec::PacModul(),     &rec::PacRelevamientos(), &rec::Pacientes()};
}

// The base list is taken by value, so the caller's list is left unchanged. Duplicates would be
// kept as they are, and no call below passes one.
Files with(Files set, std::initializer_list<const rt::FileDef*> more) {
    set.insert(set.end(), more);
    return set;
}

// The centre-bound set that the local unit, dependency, association and city updates lock.
Files centreSet() {
    // Twenty-three files: the sixteen of the patient set plus seven that are bound to a centre.
    return with(patientSet(), {&rec::Auditoria(), &rec::Centros(), &rec::CentrosAux(), &rec::FactAsoc(),
                               &rec::FactCab(), &rec::FactConf(), &rec::IMPFacCue()});
}

// Registers the patient and history rules, which are key-only relations on the four identity
// fields. It also registers the save-keys of the centre files, the Fact and EXPFactConf files, and
// OtrosPacientes.
void addPatientFiles(RuleSet& set) {
    const auto& P = rec::Pacientes();
    const auto& CPD = rec::CPDMov();
    const auto& CON2 = rec::ControlAltas();
    const auto& ECO = rec::Ecografia();
    const auto& EGR = rec::Egresos();
    const auto& FAC1 = rec::FacCue();
    const auto& FAC11 = rec::FacCueAsoc();
    const auto& FCCU = rec::FacCueConf();
    const auto& HCL = rec::HClinicas();
    const auto& AMB = rec::InfAmb();
    const auto& INF = rec::InfSico();
    const auto& OPT = rec::OPTMov();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC3 = rec::PacModul();
    const auto& PAC2 = rec::PacRelevamientos();

    // The four fields a patient keeps as its saved key are the same values that each relation
    // below matches in its child.
    ParentRules patients = keepsOnly(P, {P.CODIGOMUTUAL, P.NROAFILIADO, P.LETRA, P.CODIGOCENTRO});
    // Each child is positioned by its own key over the identity fields, and some fields have
    // different names. For example, FacCue uses CODIGOAFILIADO and CENTRO, and HClinicas uses
    // CODCENTRO.
    patients.relations = {
        patientFile(CPD, CPD.KeyRelPacientes, CPD.CODIGOMUTUAL, CPD.NROAFILIADO, CPD.LETRA, CPD.CODIGOCENTRO),
        patientFile(CON2, CON2.KeyMutualAfiliado, CON2.CODIGOMUTUAL, CON2.NROAFILIADO, CON2.LETRA, CON2.CODIGOCENTRO),
        patientFile(ECO, ECO.KeyCod, ECO.CODIGOMUTUAL, ECO.NROAFILIADO, ECO.LETRA, ECO.CODIGOCENTRO),
        patientFile(EGR, EGR.KeyMutualAfi, EGR.CODIGOMUTUAL, EGR.NROAFILIADO, EGR.LETRA, EGR.CODIGOCENTRO),
        patientFile(FAC1, FAC1.KeyMutualAfiliado, FAC1.CODIGOMUTUAL, FAC1.CODIGOAFILIADO, FAC1.LETRA, FAC1.CENTRO),
        patientFile(FAC11, FAC11.KeyMutualAfiliado, FAC11.CODIGOMUTUAL, FAC11.NROAFILIADO, FAC11.LETRA,
                    FAC11.CODIGOCENTRO),
        patientFile(FCCU, FCCU.KeyMutualAfiliado, FCCU.CODIGOMUTUAL, FCCU.NROAFILIADO, FCCU.LETRA, FCCU.CODIGOCENTRO),
        patientFile(HCL, HCL.KeyCodigo, HCL.CODIGOMUTUAL, HCL.NROAFILIADO, HCL.LETRA, HCL.CODCENTRO),
        patientFile(AMB, AMB.KeyCodigo, AMB.CODIGOMUTUAL, AMB.NROAFILIADO, AMB.LETRA, AMB.CODIGOCENTRO),
        patientFile(INF, INF.KeyCodigo, INF.CODIGOMUTUAL, INF.NROAFILIADO, INF.LETRA, INF.CODIGOCENTRO),
        patientFile(OPT, OPT.KeyAfiliado, OPT.CODIGOMUTUAL, OPT.NROAFILIADO, OPT.LETRA, OPT.CODIGOCENTRO),
        patientFile(PAC1, PAC1.KeyAfiliadoMutual, PAC1.CODIGOMUTUAL, PAC1.NROAFILIADO, PAC1.LETRA, PAC1.CODIGOCENTRO),
        patientFile(PAC3, PAC3.KeyMutualAfiCentro, PAC3.CODIGOMUTUAL, PAC3.NROAFILIADO, PAC3.LETRA, PAC3.CODIGOCENTRO),
        patientFile(PAC2, PAC2.KeyMutualAfiliado, PAC2.CODIGOMUTUAL, PAC2.NROAFILIADO, PAC2.LETRA, PAC2.CODIGOCENTRO),
    };
    set.add(std::move(patients));

    // A clinical history carries its identity on into its rows.
    const auto& HCL3 = rec::HClinicasC();
    // HClinicas is also a child of the patient rules. As a parent it keeps the same four values,
    // read from its own fields, for its rows.
    ParentRules histories = keepsOnly(HCL, {HCL.CODIGOMUTUAL, HCL.NROAFILIADO, HCL.LETRA, HCL.CODCENTRO});
    histories.relations = {keyOnly(HCL3, HCL3.KeyCodigo,
                                   {{HCL.CODIGOMUTUAL, HCL3.CODIGOMUTUAL},
                                    {HCL.NROAFILIADO, HCL3.NROAFILIADO},
                                    {HCL.LETRA, HCL3.LETRA},
                                    {HCL.CODCENTRO, HCL3.CODIGOCENTRO}})};
    set.add(std::move(histories));

    const auto& CEN = rec::Centros();
    const auto& FCC = rec::FactConf();
    const auto& FAC = rec::FactCab();
    const auto& FAC2 = rec::FactAsoc();
    const auto& EXP = rec::EXPFactConf();
    const auto& OTR3 = rec::OtrosPacientes();
    // The centre form writes a centre alone: its code, which every centre-bound record
    // carries, never changes there.
    ParentRules centres = keepsOnly(CEN, {CEN.CODIGOCENTRO});
    // Only the update place and key are added. Nothing here gives centres a delete key.
    centres.update = UpdatePlace::ByKey;
    centres.updateKey = CEN.KeyCodigo;
    set.add(std::move(centres));
    // Each of these four files keeps only its CODIGO.
    set.add(keepsOnly(FCC, {FCC.CODIGO}));
    set.add(keepsOnly(FAC, {FAC.CODIGO}));
    set.add(keepsOnly(FAC2, {FAC2.CODIGO}));
    set.add(keepsOnly(EXP, {EXP.CODIGO}));
    set.add(keepsOnly(OTR3, {OTR3.CLAVE1, OTR3.CLAVE2, OTR3.CLAVE3, OTR3.CLAVE4}));
}

// Registers the coverage table, with every file that carries a coverage code as a restricting
// child, and then the two coverage side tables.
void addCoverages(RuleSet& set) {
    const auto& MUT = rec::Mutuales();
    const auto& AUD = rec::Auditoria();
    const auto& CPD = rec::CPDMov();
    const auto& CAT = rec::CateAfi();
    const auto& CON2 = rec::ControlAltas();
    const auto& EXP = rec::EXPFactConf();
    const auto& EXP1 = rec::EXPFactCue();
    const auto& FAC2 = rec::FactAsoc();
    const auto& FAC = rec::FactCab();
    const auto& FCC = rec::FactConf();
    const auto& PAC = rec::Pacientes();
    const auto& PAG = rec::PacientesAgudos();
    // Of the eleven children, CPDMov, ControlAltas and Pacientes already belong to the patient
    // set. The update set therefore adds exactly the other eight children to it.
    set.add(keyed(MUT, {MUT.CODIGO}, MUT.KeyCodigoMutual,
                  {restrict(AUD, AUD.KeyCodigoMutual, {{MUT.CODIGO, AUD.CODIGOMUTUAL}}),
                   restrict(CPD, CPD.KeyCobertura, {{MUT.CODIGO, CPD.CODIGOMUTUAL}}),
                   restrict(CAT, CAT.CodCobertura, {{MUT.CODIGO, CAT.CODIGOMUTUAL}}),
                   restrict(CON2, CON2.KeyCodMutual, {{MUT.CODIGO, CON2.CODIGOMUTUAL}}),
                   restrict(EXP, EXP.KeyMutual, {{MUT.CODIGO, EXP.CODIGOMUTUAL}}),
                   restrict(EXP1, EXP1.KeyMutual, {{MUT.CODIGO, EXP1.CODIGOMUTUAL}}),
                   restrict(FAC2, FAC2.KeyMutual, {{MUT.CODIGO, FAC2.CODIGOMUTUAL}}),
                   restrict(FAC, FAC.KeyMutual, {{MUT.CODIGO, FAC.COBERTURA}}),
                   restrict(FCC, FCC.KeyMutual, {{MUT.CODIGO, FCC.CODIGOMUTUAL}}),
                   restrict(PAC, PAC.KeyCodigoMutual, {{MUT.CODIGO, PAC.CODIGOMUTUAL}}),
                   restrict(PAG, PAG.KeyMutual, {{MUT.CODIGO, PAG.CODIGOMUTUAL}})},
                  with(patientSet(), {&AUD, &CAT, &EXP, &EXP1, &FAC2, &FAC, &FCC, &PAG})));

    const auto& MUT7 = rec::MutualesDatos();
    const auto& MUT4 = rec::MutCtble();
    // MutualesDatos and MutCtble go in through alone. The first has a record-place update; the
    // second passes KeyCtroMut twice, and the second copy positions its update.
    set.add(alone(MUT7, MUT7.KeyCodigoMut, UpdatePlace::Record));
    set.add(alone(MUT4, MUT4.KeyCtroMut, UpdatePlace::ByKey, MUT4.KeyCtroMut));
}

// Registers professionals on their internal code, along with every file that names a professional.
void addProfessionals(RuleSet& set) {
    const auto& PRO1 = rec::Profesionales();
    const auto& CPD = rec::CPDMov();
    const auto& ECO = rec::Ecografia();
    const auto& HCL = rec::HClinicas();
    const auto& HHJ = rec::HHOJADIAL();
    const auto& HIS = rec::HISTORIA();
    const auto& HOJ = rec::HOJADIAL();
    const auto& AMB = rec::InfAmb();
    const auto& INF = rec::InfSico();
    const auto& OTR9 = rec::OtrosAccesoVascular();
    const auto& OTR3 = rec::OtrosPacientes();
    const auto& OTR12 = rec::OtrosPsicosocial();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC = rec::Pacientes();
    // Each relation compares this one field with the child's doctor, provider or nephrologist
    // field, for example CPDMov.MEDICO or HOJADIAL.NEFROLOGO.
    const rt::Fld code = PRO1.CODINTERNO;
    // Six restricting children lie outside the patient set: HHOJADIAL, HISTORIA, HOJADIAL and the
    // three Otros files, and all six are in the update set. That set also lists many files that no
    // relation here names.
    set.add(keyed(
        PRO1, {code}, PRO1.KeyCodigoInterno,
        {restrict(CPD, CPD.KeyMedico, {{code, CPD.MEDICO}}),
         restrict(ECO, ECO.KeyResponsable, {{code, ECO.RESPONSABLE}}),
         restrict(HCL, HCL.KeyCodPrestador, {{code, HCL.CODPRESTADOR}}),
         restrict(HHJ, HHJ.KeyNefrologo, {{code, HHJ.NEFROLOGO}}), restrict(HIS, HIS.KeyMedico, {{code, HIS.MEDICO}}),
         restrict(HOJ, HOJ.KeyNefrologo, {{code, HOJ.NEFROLOGO}}),
         restrict(AMB, AMB.KeyCodPrestador, {{code, AMB.CODPRESTADOR}}),
         restrict(INF, INF.KeyCodPrestador, {{code, INF.CODPRESTADOR}}),
         restrict(OTR9, OTR9.KeyProfesional, {{code, OTR9.PROFESIONAL}}),
         restrict(OTR3, OTR3.KeyNefrologo, {{code, OTR3.NEFROLOGO}}),
         restrict(OTR12, OTR12.KeyProfesional, {{code, OTR12.PROFESIONAL}}),
         restrict(PAC1, PAC1.KeyCodPrestador, {{code, PAC1.CODPRESTADOR}}),
         restrict(PAC, PAC.KeyMedicoDeclara, {{code, PAC.MEDICODECLARA}})},
        with(patientSet(), {&HHJ,
                            &HIS,
                            &HOJ,
                            &rec::HOtrosPtesDialisis(),
                            &rec::MotivosReIngreso(),
                            &rec::MovAltasBajas(),
                            &rec::OInfLab(),
                            &rec::OInfPacC(),
                            &rec::OInfPacTP(),
                            &rec::OtroAnalisisFIJOS(),
                            &rec::OtroCabResAna(),
                            &rec::OtroCueResAna(),
                            &rec::OtroEleResAna(),
                            &OTR9,
                            &rec::OtrosAnalisis(),
                            &rec::OtrosAntigenos(),
                            &rec::OtrosComorbilidad(),
                            &rec::OtrosDiagAnaSeg(),
                            &rec::OtrosDiagAnalitico(),
                            &rec::OtrosDialisis(),
                            &rec::OtrosEgresos(),
                            &rec::OtrosEstudios(),
                            &rec::OtrosEstudiosDPL(),
                            &rec::OtrosEstudiosECG(),
                            &rec::OtrosEstudiosECO(),
                            &rec::OtrosEstudiosECOAB(),
                            &rec::OtrosEstudiosFO(),
                            &rec::OtrosEstudiosRX(),
                            &rec::OtrosEstudiosURO(),
                            &rec::OtrosEtiologia(),
                            &rec::OtrosHC(),
                            &rec::OtrosIEV(),
                            &rec::OtrosInconvenientesMov(),
                            &rec::OtrosOsteodistrofia(),
                            &OTR3,
                            &rec::OtrosPrescHemo(),
                            &OTR12,
                            &rec::OtrosRecirculado(),
                            &rec::OtrosResAnalisis(),
                            &rec::OtrosTransRenal(),
                            &rec::OtrosTransfusiones(),
                            &rec::OtrosTratMedicamento(),
                            &rec::OtrosVacunacion()})));
}

// Registers the local units, their city rows, the cities and the provinces.
void addPlaces(RuleSet& set) {
    const auto& UGL = rec::UGL();
    const auto& UGL1 = rec::UGLciudades();
    const auto& CEN = rec::Centros();
    // Both relations start out as Restrict. The one that back() then picks, the UGLciudades
    // relation, is switched to cascade delete, so reordering this list changes which relation gets
    // switched.
    ParentRules units = keyed(UGL, {UGL.CODIGO}, UGL.KeyCodigo,
                              {restrict(CEN, CEN.KeyUGL, {{UGL.CODIGO, CEN.UGL}}),
                               restrict(UGL1, UGL1.KeyCodigo, {{UGL.CODIGO, UGL1.CODIGO}})},
                              with(centreSet(), {&UGL1}));
    units.relations.back().onDelete = OnDelete::CascadeDelete;  // a unit's cities go with it
    set.add(std::move(units));
    // UGLciudades also stands as a parent through alone on its city key, with a record-place
    // update.
    set.add(alone(UGL1, UGL1.KeyCiudad, UpdatePlace::Record));

    const auto& CIU = rec::Ciudad();
    const auto& ASO = rec::Asociacion();
    const auto& CPD = rec::CPDMov();
    const auto& CAT = rec::CateAfi();
    const auto& OPT = rec::OPTMov();
    const auto& PAC = rec::Pacientes();
    // The saved key and the position both use the pair ORDEN and CODPOSTAL. Pacientes holds the
    // order in ORDENCIUDAD.
    set.add(keyed(CIU, {CIU.ORDEN, CIU.CODPOSTAL}, CIU.KeyOrdenCodPostal,
                  {restrict(ASO, ASO.KeyOrdenCodPostal, {{CIU.ORDEN, ASO.ORDEN}, {CIU.CODPOSTAL, ASO.CODPOSTAL}}),
                   // CPDMov keeps the postal code without the city's order.
                   restrict(CPD, CPD.KeyCiudad, {{CIU.CODPOSTAL, CPD.CODPOSTAL}}),
                   restrict(CAT, CAT.KeyCodPostal, {{CIU.ORDEN, CAT.ORDEN}, {CIU.CODPOSTAL, CAT.CODPOSTAL}}),
                   restrict(CEN, CEN.KeyCodPostal, {{CIU.ORDEN, CEN.ORDEN}, {CIU.CODPOSTAL, CEN.CODPOSTAL}}),
                   restrict(OPT, OPT.KeyOrdenCodPostal, {{CIU.ORDEN, OPT.ORDEN}, {CIU.CODPOSTAL, OPT.CODPOSTAL}}),
                   restrict(PAC, PAC.KeyCodPostal, {{CIU.ORDEN, PAC.ORDENCIUDAD}, {CIU.CODPOSTAL, PAC.CODPOSTAL}})},
                  with(centreSet(), {&ASO, &CAT})));

    const auto& PRO = rec::Provincias();
    // Provinces keep only their code and have no relation.
    set.add(keepsOnly(PRO, {PRO.CODIGOPROVINCIA}));
}

// Registers the small code tables, each restricted by the files that carry its code. Each update
// set covers at least the children.
void addCodeTables(RuleSet& set) {
    const auto& PAC = rec::Pacientes();
    const auto& TIP1 = rec::TipoDoc();
    // TipoDoc and EstadoCivil are each referred to only by Pacientes, yet their updates take the
    // whole patient set.
    set.add(keyed(TIP1, {TIP1.CODIGO}, TIP1.KeyCodigo, {restrict(PAC, PAC.KeyTipoDoc, {{TIP1.CODIGO, PAC.TIPODOC}})},
                  patientSet()));
    const auto& EST = rec::EstadoCivil();
    set.add(keyed(EST, {EST.CODIGO}, EST.KeyCodigo,
                  {restrict(PAC, PAC.KeyEstadoCivil, {{EST.CODIGO, PAC.ESTADOCIVIL}})}, patientSet()));

    const auto& CEN = rec::Centros();
    const auto& DEP = rec::Dependencias();
    // Only centres refer to a dependency, and the update takes the centre set.
    set.add(keyed(DEP, {DEP.CODIGO}, DEP.KeyCodigo,
                  {restrict(CEN, CEN.KeyDependencia, {{DEP.CODIGO, CEN.DEPENDENCIA}})}, centreSet()));

    const auto& CON = rec::Conductores();
    const auto& ASO = rec::Asociacion();
    const auto& EXP1 = rec::EXPFactCue();
    const auto& FCC = rec::FactConf();
    set.add(keyed(CON, {CON.CODIGO}, CON.KeyCodigo,
                  {restrict(ASO, ASO.KeyCodAsoc, {{CON.CODIGO, ASO.CODASOC}}),
                   restrict(CEN, CEN.KeyConductor, {{CON.CODIGO, CEN.CONDUCTOR}}),
                   restrict(EXP1, EXP1.KeyAsociacion, {{CON.CODIGO, EXP1.ASOCIACION}}),
                   restrict(FCC, FCC.KeyAsociacion, {{CON.CODIGO, FCC.ASOCIACION}})},
                  with(centreSet(), {&ASO, &EXP1})));

    const auto& CAP = rec::Capacitacion();
    const auto& PAC2 = rec::PacRelevamientos();
    // PacRelevamientos is the only child and also the whole update set.
    set.add(keyed(CAP, {CAP.CODIGO}, CAP.KeyCodigo,
                  {restrict(PAC2, PAC2.KeyCodigoCapacitacion, {{CAP.CODIGO, PAC2.CAPACITACION}})}, {&PAC2}));

    const auto& MOT1 = rec::MotivosAlta();
    // MotivosAlta keeps only its code.
    set.add(keepsOnly(MOT1, {MOT1.CODIGO}));
    // The PAMI specialities are filled by an administrator: written alone, no relation.
    set.add(alone(rec::EspecPami(), rec::EspecPami().KeyCodigo, UpdatePlace::Record));
    // Cumples goes in through alone by its date key, with a record-place update.
    set.add(alone(rec::Cumples(), rec::Cumples().KeyFecha, UpdatePlace::Record));
    const auto& RAN = rec::RangosLaboratorio();
    // Passes std::nullopt for the first key, and KeyCodigo positions the update.
    set.add(alone(RAN, std::nullopt, UpdatePlace::ByKey, RAN.KeyCodigo));
}

// Registers sessions with their movements and help topics with their body rows. In each pair the
// parent has a restricting relation and its child alone as the update set, and the child is also
// registered through alone.
void addSessionsAndHelp(RuleSet& set) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    set.add(keyed(PAC5, {PAC5.CODIGO}, PAC5.KeyCodigo,
                  {restrict(PAC51, PAC51.KeyCodigo, {{PAC5.CODIGO, PAC51.CODIGO}})}, {&PAC51}));
    // The movements file also stands as a parent on the same code key, with a record-place update.
    set.add(alone(PAC51, PAC51.KeyCodigo, UpdatePlace::Record));
    set.add(alone(rec::FirmantesPlanillas(), rec::FirmantesPlanillas().KeyCheck, UpdatePlace::Record));

    const auto& AYU = rec::Ayuda();
    const auto& AYU1 = rec::AyudaCuerpo();
    set.add(keyed(AYU, {AYU.ORDEN}, AYU.KeyOrden, {restrict(AYU1, AYU1.KeyOrden, {{AYU.ORDEN, AYU1.ORDEN}})}, {&AYU1}));
    // AyudaCuerpo passes no first key and has a record-place update.
    set.add(alone(AYU1, std::nullopt, UpdatePlace::Record));
}

// Runs each registration group once, in a fixed order. No file is added as a parent twice across
// the groups. The set is returned so that masterRules can bind it in a single initialisation.
const RuleSet& fill(RuleSet& set) {
    addPatientFiles(set);
    addCoverages(set);
    addProfessionals(set);
    addPlaces(set);
    addCodeTables(set);
    addSessionsAndHelp(set);
    return set;
}

}  // namespace

const RuleSet& masterRules() {
    static RuleSet set;
    // Binding through fill makes the set fill during this static's initialisation. The language
    // runs that initialisation only once and makes concurrent first callers wait until it is done.
    static const RuleSet& filled = fill(set);
    return filled;
}

}  // namespace sh::links
