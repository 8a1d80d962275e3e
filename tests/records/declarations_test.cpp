// Every declaration makes a table that opens, keeps a record and orders it by each key;
// names and tables do not collide; the values of the patient identity keep their width.
#include <gtest/gtest.h>

#include <set>

#include "records/accounting.h"
#include "records/asociacion.h"
#include "records/auditoria.h"
#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/capacitacion.h"
#include "records/cate_afi.h"
#include "records/complementos.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/control_altas.h"
#include "records/cpd_mov.h"
#include "records/cumples.h"
#include "records/departamentos.h"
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
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/mutuales_alto.h"
#include "records/mutuales_datos.h"
#include "records/mutuales_pre.h"
#include "records/numerador.h"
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
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "records/temp_comp.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "records/etiologias.h"
#include "records/motivos_egresos.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"
#include "records/users.h"
#include "runtime/errors.h"
#include "support/station.h"

namespace {

std::vector<const rt::FileDef*> declarations() {
    using namespace rec;
    return {&Asociacion(), &Auditoria(), &Ayuda(), &AyudaCuerpo(), &Capacitacion(), &CateAfi(), &Centros(),
            &Ciudad(), &Conductores(), &ControlAltas(), &CPDMov(), &Cumples(), &Departamentos(), &Dependencias(), &Ecografia(),
            &Egresos(), &EspecPami(), &EstadoCivil(), &EXPFactConf(), &EXPFactCue(), &FacCue(), &FacCueAsoc(),
            &FacCueConf(), &FactAsoc(), &FactCab(), &FactConf(), &FirmantesPlanillas(), &HClinicas(), &HClinicasC(),
            &HHOJADIAL(), &HISTORIA(), &HOJADIAL(), &InfAmb(), &InfSico(), &MotivosAlta(), &MotivosReIngreso(),
            &MutCtble(), &Mutuales(), &MutualesAlto(), &MutualesDatos(), &OPTMov(), &OtrosAccesoVascular(), &OtrosPacientes(),
            &OtrosPsicosocial(), &PacLab(), &PacModul(), &PacRelevamientos(), &PacSesiones(), &PacSesionesMov(),
            &Pacientes(), &PacientesAgudos(), &Profesionales(), &Provincias(), &RangosLaboratorio(), &TipoDoc(), &TipoProfesional(), &Etiologias(), &MotivosEgresos(),
            &UGL(), &UGLciudades(), &User_(), &Access_(), &Door_(), &Numerador(), &PacUnicos(), &Modulos(),
            &Complementos(), &MutualesPre(), &TempComp(), &Terceros(), &Ejercicios(), &PlanCta(), &Comprobantes(),
            // files the rules only open and lock
            &CentrosAux(), &IMPFacCue(), &HOtrosPtesDialisis(), &MovAltasBajas(), &OInfLab(), &OInfPacC(),
            &OInfPacTP(), &OtroAnalisisFIJOS(), &OtroCabResAna(), &OtroCueResAna(), &OtroEleResAna(),
            &OtrosAnalisis(), &OtrosAntigenos(), &OtrosComorbilidad(), &OtrosDiagAnaSeg(), &OtrosDiagAnalitico(),
            &OtrosDialisis(), &OtrosEgresos(), &OtrosEstudios(), &OtrosEstudiosDPL(), &OtrosEstudiosECG(),
            &OtrosEstudiosECO(), &OtrosEstudiosECOAB(), &OtrosEstudiosFO(), &OtrosEstudiosRX(), &OtrosEstudiosURO(),
            &OtrosEtiologia(), &OtrosHC(), &OtrosIEV(), &OtrosInconvenientesMov(), &OtrosOsteodistrofia(),
            &OtrosPrescHemo(), &OtrosRecirculado(), &OtrosResAnalisis(), &OtrosTransRenal(), &OtrosTransfusiones(),
            &OtrosTratMedicamento(), &OtrosVacunacion()};
}

TEST(Declarations, NamesPrefixesAndTablesAreDistinct) {
    std::set<std::string> names, prefixes, tables;
    for (const rt::FileDef* d : declarations()) {
        SCOPED_TRACE(d->name());
        EXPECT_TRUE(names.insert(d->name()).second);
        EXPECT_TRUE(prefixes.insert(d->decl().prefix).second);
        EXPECT_TRUE(tables.insert(d->decl().table).second);
    }
}

TEST(Declarations, DiskNamesAreTheSystemsOwn) {
    const std::vector<std::pair<const rt::FileDef*, std::string>> cases = {
        {&rec::FactCab(), "FacCabC.tps"}, {&rec::AliasFactCab(), "FacCabC.tps"}, {&rec::FacCue(), "FacCD13.tps"},
        {&rec::AliasFacCue(), "FacCD13.tps"}, {&rec::PacUnicos(), "PacUni.tps"}, {&rec::Pacientes(), "Pacientes.tps"},
        {&rec::AliasPacientes(), "Pacientes.tps"}, {&rec::AliasModulos(), "Modulos.tps"},
        {&rec::AliasComplementos(), "Complementos.tps"}, {&rec::Ciudad(), "Ciudad.tps"}};
    for (const auto& [def, disk] : cases) EXPECT_EQ(def->decl().diskName, disk) << def->name();
}

TEST(Declarations, EveryFileIsCreatedOpenedLockedAndReadByEachKey) {
    testing_support::Station st;
    for (const rt::FileDef* d : declarations()) {
        SCOPED_TRACE(d->name());
        rt::DataFile& f = st.file(*d);
        ASSERT_EQ(f.create(), 0) << rt::currentError().text;
        ASSERT_EQ(f.open(), 0) << rt::currentError().text;
        f.rec().clear();
        ASSERT_EQ(f.add(), 0) << rt::currentError().text;
        for (size_t k = 0; k < d->decl().keys.size(); ++k) {
            f.set(rt::Key{int(k)});
            EXPECT_EQ(f.next(), 0) << d->decl().keys[k].name;
        }
        EXPECT_EQ(f.lock(), 0);
        f.unlock();
        EXPECT_EQ(f.close(), 0);
    }
}

TEST(Declarations, IdentityValuesKeepTheirWidth) {
    testing_support::Station st;
    const auto& PAC = rec::Pacientes();
    const auto& OTR3 = rec::OtrosPacientes();
    rt::DataFile& p = st.file(PAC);
    rt::DataFile& o = st.file(OTR3);
    for (rt::DataFile* f : {&p, &o}) {
        ASSERT_EQ(f->create(), 0);
        ASSERT_EQ(f->open(), 0);
    }
    p.rec().set(PAC.NROAFILIADO, rt::Decimal::parse("999999999999999").value());  // 8 packed bytes
    p.rec().set(PAC.LETRA, "ABCD");
    ASSERT_EQ(p.add(), 0);
    o.rec().set(OTR3.CLAVE3, rt::Decimal::parse("99999999999999999").value());  // 9 packed bytes
    ASSERT_EQ(o.add(), 0);
    p.setOrder();
    ASSERT_EQ(p.next(), 0);
    EXPECT_EQ(p.rec().getDecimal(PAC.NROAFILIADO).toString(), "999999999999999");
    EXPECT_EQ(p.rec().getString(PAC.LETRA), "ABC");
    o.setOrder();
    ASSERT_EQ(o.next(), 0);
    EXPECT_EQ(o.rec().getDecimal(OTR3.CLAVE3).toString(), "99999999999999999");
}

TEST(Declarations, SecondNamesReadTheSameField) {
    const auto& CEN = rec::Centros().decl();
    EXPECT_EQ(CEN.findField("CEN:CodigoUGL"), CEN.findField("CEN:UGL"));
    const auto& AYU = rec::Ayuda().decl();
    EXPECT_EQ(AYU.findField("AYU:Orden"), AYU.findField("AYU:ORDEN"));
    EXPECT_EQ(rec::FacCue().decl().findField("FAC1:Centro"), rec::FacCue().decl().findField("CENTRO"));
}

}  // namespace
