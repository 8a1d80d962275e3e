// The medical-consultation invoice (presentation 91): each consultation patient's
// consultations at the price of the coverage's first module "L".
#include <gtest/gtest.h>

#include "acute_folder.h"
#include "runtime/values/date.h"

namespace {

using namespace acute_testing;
using testing_support::Header;
using testing_support::Line;
// Used by consulting to mark a patient's row as a consultation.
const rec::PacientesAgudosFile& PAG = rec::PacientesAgudos();

// Each test bills coverage 5703, added with capita 700, for March 2024.
class Consultations : public AcuteFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        coverage(5703, 700);
    }
    // CONSULTA at 1 is what separates a consultation patient from an acute one in the same file.
    static void consulting(rt::Record& r) { r.set(PAG.CONSULTA, 1); }
};

// Of the three patients, only ALVAREZ is billed. BENITEZ has no CONSULTA flag, and CASTRO has
// ESTADO 2. So the header counts 1 affiliate, with capitas "1.00" and presentation 91.
TEST_F(Consultations, BillsEachPatientsConsultations) {
    price(5703, "L", "1500.00", 420101, "0", 1);
    // The two rows share module "L" and differ in code (420101, 420102) and type. The expected
    // 4500.00 is 3 x 1500, the first row's price.
    price(5703, "L", "900.00", 420102, "0", 2);  // a second "L": the first in key order prices
    acutePatient(5703, 1, "ALVAREZ, ANA", 0, 3, consulting);
    acutePatient(5703, 2, "BENITEZ, BRUNO", 1, 3);  // an acute patient
    acutePatient(5703, 3, "CASTRO, CARLA", 0, 2, [](rt::Record& r) {
        consulting(r);
        r.set(PAG.ESTADO, 2);
    });
    ASSERT_TRUE(run("FACTURACONSULTAS", 5703, period));
    // 3 consultations at 1500.00.
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 0, "CONSULTA", 3, "4500.00", "", 0}}));
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 91, "4500.00", "1.00", "Periodo 03/2024 - 1 Afiliado", "0.00"}}));
    expectText("types/acute/expected/consultations.txt");
}

// A module "L" priced at 0 counts as none: the run ends the window with its message and writes
// nothing.
TEST_F(Consultations, WithoutAPricedModuleNothingIsBilled) {
    price(5703, "L", "0", 420101);
    acutePatient(5703, 1, "ALVAREZ, ANA", 0, 3, consulting);
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURACONSULTAS", 5703, period));
    EXPECT_EQ(texts().back(), "No se ha hallado el módulo de consulta médica ... abortando");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Consultations, AFailedWriteLeavesTheFolderAsItWas) {
    price(5703, "L", "1500.00", 420101);
    acutePatient(5703, 1, "ALVAREZ, ANA", 0, 3, consulting);
    // The same run is repeated with a failure on the first line write and then on the first header
    // write. Each must end with its message and leave the snapshot unchanged.
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const testing_support::EngineFolder::ForcedFailure&) { return run("FACTURACONSULTAS", 5703, period); });
}

}  // namespace
