// Every relation of the master files, case by case: a dependent that holds the parent's
// key refuses the delete and names itself; a key change is carried into every dependent
// and into nothing else; a save without a key change writes the parent alone.
#include "link_fixture.h"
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
#include "records/dependencias.h"
#include "records/ecografia.h"
#include "records/estado_civil.h"
#include "records/exp_fact_conf.h"
#include "records/exp_fact_cue.h"
#include "records/fact_asoc.h"
#include "records/fact_cab.h"
#include "records/fact_conf.h"
#include "records/hclinicas.h"
#include "records/hhojadial.h"
#include "records/historia.h"
#include "records/hojadial.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/mutuales.h"
#include "records/opt_mov.h"
#include "records/otros_acceso_vascular.h"
#include "records/otros_pacientes.h"
#include "records/otros_psicosocial.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/profesionales.h"
#include "records/tipo_doc.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"
#include "shared/links/link_rules.h"

using namespace links_test;

namespace {

using Key = std::vector<std::string>;  // values of the parent's key fields, as text

struct Dependent {
    const rt::FileDef* file;
    std::vector<std::pair<int, rt::Fld>> links;  // parent key field (by place) -> linking field
    rt::Fld serial = {};                         // a field numbered per row, where a unique key needs it
    bool cascadeDelete = false;
    rt::Fld serial2 = {};  // a second one, where a second unique key needs it
};

struct Case {
    std::string name;
    const rt::FileDef* parent;
    rt::Key key;
    std::vector<rt::Fld> keyFields;
    Key oldKey, newKey, otherKey;
    std::vector<Dependent> dependents;
    void (*saveKey)();
    int (*erase)();
    int (*update)(int);
};

std::vector<Case> cases() {
    const auto& UGL = rec::UGL();
    const auto& UGL1 = rec::UGLciudades();
    const auto& CEN = rec::Centros();
    const auto& PAC = rec::Pacientes();
    const auto& TIP1 = rec::TipoDoc();
    const auto& EST = rec::EstadoCivil();
    const auto& PRO1 = rec::Profesionales();
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    const auto& MUT = rec::Mutuales();
    const auto& DEP = rec::Dependencias();
    const auto& CON = rec::Conductores();
    const auto& ASO = rec::Asociacion();
    const auto& EXP1 = rec::EXPFactCue();
    const auto& FCC = rec::FactConf();
    const auto& CIU = rec::Ciudad();
    const auto& CPD = rec::CPDMov();
    const auto& CAT = rec::CateAfi();
    const auto& OPT = rec::OPTMov();
    const auto& CAP = rec::Capacitacion();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& AYU = rec::Ayuda();
    const auto& AYU1 = rec::AyudaCuerpo();
    const auto& AUD = rec::Auditoria();
    const auto& CON2 = rec::ControlAltas();
    const auto& EXP = rec::EXPFactConf();
    const auto& FAC2 = rec::FactAsoc();
    const auto& FAC = rec::FactCab();
    const auto& PAG = rec::PacientesAgudos();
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
    // One case a few lines, as the table reads.
    // clang-format off
    return {
        {"UGL", &UGL, UGL.KeyCodigo, {UGL.CODIGO}, {"U01"}, {"U99"}, {"U02"},
         {{&CEN, {{0, CEN.UGL}}, CEN.CODIGOCENTRO}, {&UGL1, {{0, UGL1.CODIGO}}, {}, true}},
         sh::LINKSAVEKEYUGL, sh::LINKDELETEUGL, sh::LINKUPDATEUGL},
        {"TipoDoc", &TIP1, TIP1.KeyCodigo, {TIP1.CODIGO}, {"4"}, {"40"}, {"5"},
         {{&PAC, {{0, PAC.TIPODOC}}, PAC.NROAFILIADO}},
         sh::LINKSAVEKEYTIPODOC, sh::LINKDELETETIPODOC, sh::LINKUPDATETIPODOC},
        {"EstadoCivil", &EST, EST.KeyCodigo, {EST.CODIGO}, {"2"}, {"20"}, {"3"},
         {{&PAC, {{0, PAC.ESTADOCIVIL}}, PAC.NROAFILIADO}},
         sh::LINKSAVEKEYESTADOCIVIL, sh::LINKDELETEESTADOCIVIL, sh::LINKUPDATEESTADOCIVIL},
        {"Profesionales", &PRO1, PRO1.KeyCodigoInterno, {PRO1.CODINTERNO}, {"127"}, {"1250"}, {"128"},
         {{&CPD, {{0, CPD.MEDICO}}}, {&ECO, {{0, ECO.RESPONSABLE}}}, {&HCL, {{0, HCL.CODPRESTADOR}}},
          {&HHJ, {{0, HHJ.NEFROLOGO}}}, {&HIS, {{0, HIS.MEDICO}}}, {&HOJ, {{0, HOJ.NEFROLOGO}}},
          {&AMB, {{0, AMB.CODPRESTADOR}}}, {&INF, {{0, INF.CODPRESTADOR}}}, {&OTR9, {{0, OTR9.PROFESIONAL}}},
          {&OTR3, {{0, OTR3.NEFROLOGO}}}, {&OTR12, {{0, OTR12.PROFESIONAL}}}, {&PAC1, {{0, PAC1.CODPRESTADOR}}},
          {&PAC, {{0, PAC.MEDICODECLARA}}, PAC.NROAFILIADO}},
         sh::LINKSAVEKEYPROFESIONALES, sh::LINKDELETEPROFESIONALES, sh::LINKUPDATEPROFESIONALES},
        {"PacSesiones", &PAC5, PAC5.KeyCodigo, {PAC5.CODIGO}, {"10"}, {"11"}, {"12"},
         {{&PAC51, {{0, PAC51.CODIGO}}, PAC51.FECHA}},
         sh::LINKSAVEKEYPACSESIONES, sh::LINKDELETEPACSESIONES, sh::LINKUPDATEPACSESIONES},
        {"Mutuales", &MUT, MUT.KeyCodigoMutual, {MUT.CODIGO}, {"27"}, {"2727"}, {"30"},
         {{&AUD, {{0, AUD.CODIGOMUTUAL}}}, {&CPD, {{0, CPD.CODIGOMUTUAL}}}, {&CAT, {{0, CAT.CODIGOMUTUAL}}},
          {&CON2, {{0, CON2.CODIGOMUTUAL}}}, {&EXP, {{0, EXP.CODIGOMUTUAL}}}, {&EXP1, {{0, EXP1.CODIGOMUTUAL}}},
          {&FAC2, {{0, FAC2.CODIGOMUTUAL}}}, {&FAC, {{0, FAC.COBERTURA}}, FAC.CODIGO, false, FAC.NROCOMPROBANTE}, {&FCC, {{0, FCC.CODIGOMUTUAL}}},
          {&PAC, {{0, PAC.CODIGOMUTUAL}}, PAC.NROAFILIADO}, {&PAG, {{0, PAG.CODIGOMUTUAL}}}},
         sh::LINKSAVEKEYMUTUALES, sh::LINKDELETEMUTUALES, sh::LINKUPDATEMUTUALES},
        {"Dependencias", &DEP, DEP.KeyCodigo, {DEP.CODIGO}, {"3"}, {"7"}, {"4"},
         {{&CEN, {{0, CEN.DEPENDENCIA}}, CEN.CODIGOCENTRO}},
         sh::LINKSAVEKEYDEPENDENCIAS, sh::LINKDELETEDEPENDENCIAS, sh::LINKUPDATEDEPENDENCIAS},
        {"Conductores", &CON, CON.KeyCodigo, {CON.CODIGO}, {"1"}, {"9"}, {"2"},
         {{&ASO, {{0, ASO.CODASOC}}}, {&CEN, {{0, CEN.CONDUCTOR}}, CEN.CODIGOCENTRO},
          {&EXP1, {{0, EXP1.ASOCIACION}}}, {&FCC, {{0, FCC.ASOCIACION}}}},
         sh::LINKSAVEKEYCONDUCTORES, sh::LINKDELETECONDUCTORES, sh::LINKUPDATECONDUCTORES},
        {"Ciudad", &CIU, CIU.KeyOrdenCodPostal, {CIU.ORDEN, CIU.CODPOSTAL}, {"1", "5000"}, {"1", "5100"}, {"1", "5001"},
         {{&ASO, {{0, ASO.ORDEN}, {1, ASO.CODPOSTAL}}}, {&CPD, {{1, CPD.CODPOSTAL}}},
          {&CAT, {{0, CAT.ORDEN}, {1, CAT.CODPOSTAL}}}, {&CEN, {{0, CEN.ORDEN}, {1, CEN.CODPOSTAL}}, CEN.CODIGOCENTRO},
          {&OPT, {{0, OPT.ORDEN}, {1, OPT.CODPOSTAL}}},
          {&PAC, {{0, PAC.ORDENCIUDAD}, {1, PAC.CODPOSTAL}}, PAC.NROAFILIADO}},
         sh::LINKSAVEKEYCIUDAD, sh::LINKDELETECIUDAD, sh::LINKUPDATECIUDAD},
        {"Capacitacion", &CAP, CAP.KeyCodigo, {CAP.CODIGO}, {"3"}, {"7"}, {"4"},
         {{&PAC2, {{0, PAC2.CAPACITACION}}}},
         sh::LINKSAVEKEYCAPACITACION, sh::LINKDELETECAPACITACION, sh::LINKUPDATECAPACITACION},
        {"Ayuda", &AYU, AYU.KeyOrden, {AYU.ORDEN}, {"6"}, {"9"}, {"5"},
         {{&AYU1, {{0, AYU1.ORDEN}}}},
         sh::LINKSAVEKEYAYUDA, sh::LINKDELETEAYUDA, sh::LINKUPDATEAYUDA},
    };
    // clang-format on
}

class Relations : public LinkRulesTest, public ::testing::WithParamInterface<size_t> {
protected:
    const Case c = cases()[GetParam()];

    void setKey(rt::Record& r, const Key& k) {
        for (size_t i = 0; i < c.keyFields.size(); ++i) r.set(c.keyFields[i], k[i]);
    }
    void addParent(const Key& k) {
        add(*c.parent, [&](rt::Record& r) { setKey(r, k); });
    }
    void loadParent(const Key& k) {
        load(*c.parent, c.key, [&](rt::Record& r) { setKey(r, k); });
    }
    void addDependent(const Dependent& d, const Key& k, int serial) {
        add(*d.file, [&](rt::Record& r) {
            for (auto [place, fld] : d.links) r.set(fld, k[place]);
            if (d.serial.valid()) r.set(d.serial, serial);
            if (d.serial2.valid()) r.set(d.serial2, serial);
        });
    }
    // The linking fields of every row of a dependent, as keys of the parent.
    std::vector<Key> heldKeys(const Dependent& d) {
        std::vector<Key> out;
        for (const auto& r : rows(*d.file)) {
            Key k = c.oldKey;
            for (auto [place, fld] : d.links) k[place] = r.getString(fld);
            out.push_back(k);
        }
        return out;
    }
    Key keyOfParent() {
        Key k;
        for (rt::Fld f : c.keyFields) k.push_back(rows(*c.parent).at(0).getString(f));
        return k;
    }
};

TEST_P(Relations, EachDependentHoldingTheKeyRefusesTheDelete) {
    addParent(c.oldKey);
    for (const Dependent& d : c.dependents) {
        if (d.cascadeDelete) continue;
        SCOPED_TRACE(d.file->name());
        addDependent(d, c.otherKey, 1);
        addDependent(d, c.oldKey, 2);
        loadParent(c.oldKey);
        EXPECT_EQ(c.erase(), 1);
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back().title, "Error de integridad referencial (Eliminación)");
        EXPECT_NE(shown().back().text.find("archivo " + d.file->name() + ". "), std::string::npos)
            << shown().back().text;
        EXPECT_EQ(rows(*c.parent).size(), 1u);
        EXPECT_EQ(rows(*d.file).size(), 2u);
        // Let this dependent go before the next one is tried.
        sh::OpenFiles use;
        ASSERT_EQ(use.take(file(*d.file)).empty(), 0);
    }
    const size_t warnings = shown().size();
    loadParent(c.oldKey);
    EXPECT_EQ(c.erase(), 0);
    EXPECT_EQ(shown().size(), warnings);
    EXPECT_TRUE(rows(*c.parent).empty());
}

TEST_P(Relations, AKeyChangeIsCarriedIntoEveryDependentAndNoOtherRow) {
    addParent(c.oldKey);
    for (const Dependent& d : c.dependents) {
        addDependent(d, c.oldKey, 1);
        addDependent(d, c.otherKey, 2);
        addDependent(d, c.oldKey, 3);
    }
    loadParent(c.oldKey);
    c.saveKey();
    setKey(buffer(*c.parent), c.newKey);
    ASSERT_EQ(c.update(1), 0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(keyOfParent(), c.newKey);
    for (const Dependent& d : c.dependents) {
        SCOPED_TRACE(d.file->name());
        EXPECT_EQ(heldKeys(d), (std::vector<Key>{c.newKey, c.otherKey, c.newKey}));
        if (d.serial.valid()) {
            EXPECT_EQ(column(*d.file, d.serial), (std::vector<std::string>{"1", "2", "3"}));
        }
    }
}

TEST_P(Relations, ASaveWithoutAKeyChangeWritesTheParentAlone) {
    addParent(c.oldKey);
    for (const Dependent& d : c.dependents) addDependent(d, c.oldKey, 1);
    loadParent(c.oldKey);
    c.saveKey();
    // Any write to a dependent would fail the save.
    for (const Dependent& d : c.dependents) st.storage().failWrite(d.file->name(), 1, rt::FileSystemError);
    ASSERT_EQ(c.update(1), 0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(keyOfParent(), c.oldKey);
}

INSTANTIATE_TEST_SUITE_P(MasterFiles, Relations, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return cases()[info.param].name; });

}  // namespace
