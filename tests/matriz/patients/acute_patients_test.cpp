// The acute and consultation patient windows: each list shows the current centre's
// patients of its own kind, and a new record is active, of the centre and of its kind
// (a consultation patient of coverage 5703), so that the acute and consultation invoices
// find it.
#include "matriz/patients/acute_patients.h"
#include "patients_support.h"
#include "records/pacientes_agudos.h"
#include "shared/files/checkopen.h"

namespace patients_test {
namespace {

using masters_test::FormSession;
namespace mp = matriz::patients;

// Sets up two coverages and four active patients. Three belong to centre 3, the centre the tests
// expect a new record to get: two acute patients of coverage 26 and one consultation patient of
// 5703. One acute patient belongs to centre 7.
class AcutePatients : public PatientWindows {
protected:
    void SetUp() override {
        PatientWindows::SetUp();
        addCoverage(26, "OSECAC", 3);
        addCoverage(5703, "IOSFA", 8);
        acute(26, 1, "ACUTO, ANA", 3, 0);
        acute(26, 2, "OTRO CENTRO, OSCAR", 7, 0);
        acute(5703, 3, "CONSULTA, CARLOS", 3, 1);
        acute(26, 4, "BARRIOS, BEATRIZ", 3, 0);
    }
    void acute(long coverage, long affiliate, const char* name, long centre, long consultation) {
        add(PAG, [&](rt::Record& r) {
            r.set(PAG.CODIGOMUTUAL, coverage);
            r.set(PAG.NROAFILIADO, affiliate);
            r.set(PAG.NOMBRE, name);
            r.set(PAG.CODIGOCENTRO, centre);
            r.set(PAG.CONSULTA, consultation);
            r.set(PAG.ESTADO, 1);
        });
    }
    // Finds a record by KeyVarios from coverage, affiliate and centre 3. The test fails when none
    // is found, and a copy of the record is returned.
    rt::Record stored(long coverage, long affiliate) {
        rt::DataFile& f = st.file(PAG);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().clear();
        c.rec().set(PAG.CODIGOMUTUAL, coverage);
        c.rec().set(PAG.NROAFILIADO, affiliate);
        c.rec().set(PAG.CODIGOCENTRO, 3);
        EXPECT_EQ(c.get(PAG.KeyVarios), 0);
        return c.rec();
    }
    const rec::PacientesAgudosFile& PAG = rec::PacientesAgudos();
};

// The acute list leaves out centre 7's patient and the consultation patient. The consultation list
// shows only the consultation patient.
TEST_F(AcutePatients, EachListShowsTheCentresPatientsOfItsKind) {
    auto acute = open(mp::acuteList(mp::AcuteKind::Acute));
    EXPECT_EQ(shown(*acute, PAG.NOMBRE), (Strings{"ACUTO, ANA", "BARRIOS, BEATRIZ"}));
    auto consultations = open(mp::acuteList(mp::AcuteKind::Consultation));
    EXPECT_EQ(shown(*consultations, PAG.NOMBRE), (Strings{"CONSULTA, CARLOS"}));
}

TEST_F(AcutePatients, ANewRecordIsActiveOfTheCentreAndOfItsKind) {
    struct Case {
        mp::AcuteKind kind;
        long coverage;  // typed, or left to the form
        long affiliate;
        long expectedCoverage;
        long consultation;
    } cases[] = {{mp::AcuteKind::Acute, 26, 50, 26, 0}, {mp::AcuteKind::Consultation, 0, 51, 5703, 1}};
    for (const auto& c : cases) {
        GlobalRequest = glo::InsertRecord;
        // The insert form starts from a blank current record.
        st.file(PAG).rec().clear();
        const sh::browse::FormDecl decl = withPicker(mp::acuteForm(c.kind), 0);
        {
            FormSession s(decl);
            if (c.coverage) s.record().set(PAG.CODIGOMUTUAL, c.coverage);
            s.record().set(PAG.NROAFILIADO, c.affiliate);
            s.record().set(PAG.NOMBRE, "NUEVO, NICOLAS");
            s.ok();
            ASSERT_TRUE(s.windowClosed()) << st.messages().last().text;
        }
        const rt::Record r = stored(c.expectedCoverage, c.affiliate);
        EXPECT_EQ(r.getLong(PAG.ESTADO), 1);
        EXPECT_EQ(r.getLong(PAG.CONSULTA), c.consultation);
        EXPECT_EQ(r.getLong(PAG.CODIGOCENTRO), 3);
    }
}

}  // namespace
}  // namespace patients_test
