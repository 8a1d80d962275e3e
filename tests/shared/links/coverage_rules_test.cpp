// A coverage code change runs through the coverage's files, the patients, each patient's
// own files and each clinical history's rows; a coverage still in use is not deleted.
#include <memory>
#include <thread>

#include "link_fixture.h"
#include "records/auditoria.h"
#include "records/cate_afi.h"
#include "records/control_altas.h"
#include "records/cpd_mov.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/exp_fact_conf.h"
#include "records/exp_fact_cue.h"
#include "records/fac_cue.h"
#include "records/fac_cue_asoc.h"
#include "records/fac_cue_conf.h"
#include "records/fact_asoc.h"
#include "records/fact_cab.h"
#include "records/fact_conf.h"
#include "records/hclinicas.h"
#include "records/hclinicas_c.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/mutuales.h"
#include "records/opt_mov.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "shared/links/link_rules.h"

using namespace links_test;

namespace {

// The patient and the files that hold a patient identity.
std::vector<IdentityFields> identityFiles() {
    const auto& PAC = rec::Pacientes();
    const auto& CPD = rec::CPDMov();
    const auto& CON2 = rec::ControlAltas();
    const auto& ECO = rec::Ecografia();
    const auto& EGR = rec::Egresos();
    const auto& FAC1 = rec::FacCue();
    const auto& FAC11 = rec::FacCueAsoc();
    const auto& FCCU = rec::FacCueConf();
    const auto& HCL = rec::HClinicas();
    const auto& HCL3 = rec::HClinicasC();
    const auto& AMB = rec::InfAmb();
    const auto& INF = rec::InfSico();
    const auto& OPT = rec::OPTMov();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC3 = rec::PacModul();
    const auto& PAC2 = rec::PacRelevamientos();
    return {
        {&PAC, PAC.CODIGOMUTUAL, PAC.NROAFILIADO, PAC.LETRA, PAC.CODIGOCENTRO},
        {&CPD, CPD.CODIGOMUTUAL, CPD.NROAFILIADO, CPD.LETRA, CPD.CODIGOCENTRO},
        {&CON2, CON2.CODIGOMUTUAL, CON2.NROAFILIADO, CON2.LETRA, CON2.CODIGOCENTRO},
        {&ECO, ECO.CODIGOMUTUAL, ECO.NROAFILIADO, ECO.LETRA, ECO.CODIGOCENTRO},
        {&EGR, EGR.CODIGOMUTUAL, EGR.NROAFILIADO, EGR.LETRA, EGR.CODIGOCENTRO},
        {&FAC1, FAC1.CODIGOMUTUAL, FAC1.CODIGOAFILIADO, FAC1.LETRA, FAC1.CENTRO},
        {&FAC11, FAC11.CODIGOMUTUAL, FAC11.NROAFILIADO, FAC11.LETRA, FAC11.CODIGOCENTRO},
        {&FCCU, FCCU.CODIGOMUTUAL, FCCU.NROAFILIADO, FCCU.LETRA, FCCU.CODIGOCENTRO},
        {&HCL, HCL.CODIGOMUTUAL, HCL.NROAFILIADO, HCL.LETRA, HCL.CODCENTRO},
        {&HCL3, HCL3.CODIGOMUTUAL, HCL3.NROAFILIADO, HCL3.LETRA, HCL3.CODIGOCENTRO},
        {&AMB, AMB.CODIGOMUTUAL, AMB.NROAFILIADO, AMB.LETRA, AMB.CODIGOCENTRO},
        {&INF, INF.CODIGOMUTUAL, INF.NROAFILIADO, INF.LETRA, INF.CODIGOCENTRO},
        {&OPT, OPT.CODIGOMUTUAL, OPT.NROAFILIADO, OPT.LETRA, OPT.CODIGOCENTRO},
        {&PAC1, PAC1.CODIGOMUTUAL, PAC1.NROAFILIADO, PAC1.LETRA, PAC1.CODIGOCENTRO},
        {&PAC3, PAC3.CODIGOMUTUAL, PAC3.NROAFILIADO, PAC3.LETRA, PAC3.CODIGOCENTRO},
        {&PAC2, PAC2.CODIGOMUTUAL, PAC2.NROAFILIADO, PAC2.LETRA, PAC2.CODIGOCENTRO},
    };
}

// Files that hold a coverage code alone, with the field that holds it.
std::vector<std::pair<const rt::FileDef*, rt::Fld>> coverageFiles() {
    return {{&rec::Auditoria(), rec::Auditoria().CODIGOMUTUAL},
            {&rec::CateAfi(), rec::CateAfi().CODIGOMUTUAL},
            {&rec::EXPFactConf(), rec::EXPFactConf().CODIGOMUTUAL},
            {&rec::EXPFactCue(), rec::EXPFactCue().CODIGOMUTUAL},
            {&rec::FactAsoc(), rec::FactAsoc().CODIGOMUTUAL},
            {&rec::FactCab(), rec::FactCab().COBERTURA},
            {&rec::FactConf(), rec::FactConf().CODIGOMUTUAL},
            {&rec::PacientesAgudos(), rec::PacientesAgudos().CODIGOMUTUAL}};
}

const Identity kFirst{27, 100200300400500, "A", 5};  // fifteen digits: the whole width
const Identity kSecond{27, 1002, "", 5};
const Identity kOtherCoverage{30, 1002, "", 5};
const Identity kNoPatient{27, 9999, "B", 5};  // lines of an identity without a patient record

class CoverageRules : public LinkRulesTest {
protected:
    const rec::MutualesFile& MUT = rec::Mutuales();

    void addCoverage(int code) {
        add(MUT, [&](rt::Record& r) { r.set(MUT.CODIGO, code); });
    }
    void loadCoverage(int code) {
        load(MUT, MUT.KeyCodigoMutual, [&](rt::Record& r) { r.set(MUT.CODIGO, code); });
    }

    // Coverages 27 and 30, two patients of 27 and one of 30, each with a row in every file
    // of theirs, and rows of an identity of 27 that has no patient record.
    void seedCoverages() {
        auto held = holdAll();
        addCoverage(27);
        addCoverage(30);
        for (const auto& f : identityFiles()) {
            const bool patients = f.file == &rec::Pacientes();
            for (const Identity& id : {kFirst, kSecond, kOtherCoverage, kNoPatient}) {
                if (patients && id.affiliate == kNoPatient.affiliate) continue;
                add(*f.file, [&](rt::Record& r) { f.set(r, id); });
            }
        }
        const auto& PAC = rec::Pacientes();
        ASSERT_EQ(rows(PAC).size(), 3u);
        for (auto [def, fld] : coverageFiles())
            for (int code : {27, 30}) addCoverageRow(*def, fld, code);
    }

    // A row holding a coverage code; invoice headers are one per code and per voucher of
    // their centre, so each gets its own.
    void addCoverageRow(const rt::FileDef& def, rt::Fld fld, int code) {
        const auto& FAC = rec::FactCab();
        add(def, [&](rt::Record& r) {
            r.set(fld, code);
            if (&def == &FAC) {
                r.set(FAC.CODIGO, code);
                r.set(FAC.NROCOMPROBANTE, std::to_string(code));
            }
        });
    }

    // Keeps every file of the coverage world open meanwhile, so that seeding and checking
    // do not open and close each file again for every row.
    std::unique_ptr<sh::OpenFiles> holdAll() {
        auto held = std::make_unique<sh::OpenFiles>();
        held->take(file(MUT));
        for (const auto& f : identityFiles()) held->take(file(*f.file));
        for (auto [def, fld] : coverageFiles()) held->take(file(*def));
        return held;
    }

    // How many rows of a file hold an identity.
    int holding(const IdentityFields& f, const Identity& id) {
        int n = 0;
        for (const auto& r : rows(*f.file)) n += f.is(r, id);
        return n;
    }

    // Everything still as seeded.
    void expectUnchanged() {
        auto held = holdAll();
        EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"27", "30"}));
        for (const auto& f : identityFiles())
            for (const Identity& id : {kFirst, kSecond, kOtherCoverage})
                EXPECT_EQ(holding(f, id), 1) << f.file->name() << " " << id.affiliate;
        for (auto [def, fld] : coverageFiles())
            EXPECT_EQ(column(*def, fld), (std::vector<std::string>{"27", "30"})) << def->name();
    }
};

Identity recoded(Identity id, int coverage) {
    id.coverage = coverage;
    return id;
}

TEST_F(CoverageRules, CodeChangeReachesEveryFileOfTheCoverageAndOfItsPatients) {
    seedCoverages();
    const auto& PAC = rec::Pacientes();
    add(PAC, [&](rt::Record& r) {
        r.set(PAC.CODIGOMUTUAL, 27);
        r.set(PAC.NROAFILIADO, 77);
        r.set(PAC.NOMBRE, "GOMEZ ANA");
        r.set(PAC.TIPODOC, 4);
    });
    const auto& FAC1 = rec::FacCue();
    const size_t lines = rows(FAC1).size();

    loadCoverage(27);
    sh::LINKSAVEKEYMUTUALES();
    buffer(MUT).set(MUT.CODIGO, 2727);
    ASSERT_EQ(sh::LINKUPDATEMUTUALES(1), 0);
    EXPECT_TRUE(shown().empty());
    // The rule's files are closed again; the coverage stays open for its form.
    EXPECT_EQ(file(PAC).used, 0);
    EXPECT_FALSE(file(rec::HClinicasC()).isOpen());
    EXPECT_EQ(file(MUT).used, 1);

    auto held = holdAll();
    EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"2727", "30"}));
    for (auto [def, fld] : coverageFiles())
        EXPECT_EQ(column(*def, fld), (std::vector<std::string>{"2727", "30"})) << def->name();
    for (const auto& f : identityFiles()) {
        SCOPED_TRACE(f.file->name());
        EXPECT_EQ(holding(f, recoded(kFirst, 2727)), 1);
        EXPECT_EQ(holding(f, recoded(kSecond, 2727)), 1);
        EXPECT_EQ(holding(f, kOtherCoverage), 1);
        if (f.file == &rec::Pacientes()) continue;
        // Lines of an identity without a patient keep the old code, except where the
        // coverage relation itself rewrote them.
        const bool byCoverage = f.file == &rec::CPDMov() || f.file == &rec::ControlAltas();
        EXPECT_EQ(holding(f, kNoPatient), byCoverage ? 0 : 1);
        EXPECT_EQ(holding(f, recoded(kNoPatient, 2727)), byCoverage ? 1 : 0);
    }
    // Only the linking fields were rewritten.
    auto patients = rows(PAC);
    ASSERT_EQ(patients.size(), 4u);
    EXPECT_EQ(patients[3].getLong(PAC.CODIGOMUTUAL), 2727);
    EXPECT_EQ(patients[3].getString(PAC.NOMBRE), "GOMEZ ANA");
    EXPECT_EQ(patients[3].getLong(PAC.TIPODOC), 4);
    EXPECT_EQ(rows(FAC1).size(), lines);
}

TEST_F(CoverageRules, AFailedWriteDeepInTheCascadeRollsEverythingBack) {
    seedCoverages();
    loadCoverage(27);
    sh::LINKSAVEKEYMUTUALES();
    buffer(MUT).set(MUT.CODIGO, 2727);
    // The second history row written is that of the second patient.
    st.storage().failWrite("HClinicasC", 2, rt::FileSystemError);

    EXPECT_EQ(sh::LINKUPDATEMUTUALES(1), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error en actualización");
    EXPECT_EQ(shown()[0].text,
              "Un error (Injected write failure (5)) ha sido experimientado mientras se trataba de actualizar el "
              "registro.  Probable Causa: HClinicasC.");
    EXPECT_FALSE(st.storage().inTransaction());
    EXPECT_EQ(file(rec::Pacientes()).used, 0);
    expectUnchanged();
}

TEST_F(CoverageRules, ACoverageHeldOnlyByAnAcutePatientIsNotDeleted) {
    addCoverage(27);
    addCoverage(30);
    const auto& PAG = rec::PacientesAgudos();
    const auto& PAC = rec::Pacientes();
    add(PAG, [&](rt::Record& r) { r.set(PAG.CODIGOMUTUAL, 27); });
    // Other coverages' rows on either side of 27 in the files checked first.
    for (auto [def, fld] : coverageFiles())
        if (def != &PAG)
            for (int code : {26, 30}) addCoverageRow(*def, fld, code);
    add(PAC, [&](rt::Record& r) { r.set(PAC.CODIGOMUTUAL, 30); });

    loadCoverage(27);
    EXPECT_EQ(sh::LINKDELETEMUTUALES(), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error de integridad referencial (Eliminación)");
    EXPECT_EQ(shown()[0].text,
              "Este registro está referenciado desde el archivo PacientesAgudos. Este registro no puede ser eliminado "
              "mientras  exista la referencia.");
    EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"27", "30"}));
    EXPECT_EQ(rows(PAG).size(), 1u);

    // Once the acute patient is gone the coverage goes too.
    loadCoverage(30);
    EXPECT_EQ(sh::LINKDELETEMUTUALES(), 1);
    EXPECT_NE(shown().back().text.find("archivo Auditoria."), std::string::npos);  // first in order
    {
        sh::OpenFiles use;
        rt::DataFile& f = use.take(file(PAG));
        f.setOrder();
        ASSERT_EQ(f.next(), 0);
        ASSERT_EQ(f.erase(), 0);
    }
    loadCoverage(27);
    EXPECT_EQ(sh::LINKDELETEMUTUALES(), 0);
    EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"30"}));
}

TEST_F(CoverageRules, EachThreadComparesAgainstTheKeyItKept) {
    seedCoverages();
    loadCoverage(27);
    sh::LINKSAVEKEYMUTUALES();
    // Another form of the coverages opens coverage 30 on its own thread.
    std::thread other([&] {
        buffer(MUT).set(MUT.CODIGO, 30);
        sh::LINKSAVEKEYMUTUALES();
    });
    other.join();

    loadCoverage(27);
    buffer(MUT).set(MUT.CODIGO, 2727);
    ASSERT_EQ(sh::LINKUPDATEMUTUALES(1), 0);
    for (auto [def, fld] : coverageFiles())
        EXPECT_EQ(column(*def, fld), (std::vector<std::string>{"2727", "30"})) << def->name();
}

}  // namespace
