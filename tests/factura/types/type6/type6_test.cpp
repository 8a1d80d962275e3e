// Billing type 6, the capita and the kilometres beyond the coverage's included distance:
// the module and "Kms.Ext" lines, the patients billed and not, the DPCA stop and failed
// writes that leave the folder as it was.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
// Field definitions of the patient, patient-module and coverage records, used by the tweaks below
// to set single fields.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();

class Type6 : public EngineFolder {
public:
    Type6() : EngineFolder(6) {}

    void SetUp() override {
        // Every test bills this period; the header text reads it back as Periodo 03/2024.
        period = rt::date(2024, 3, 1);
        // 20 km included, 1.50 a km beyond them.
        coverage(70, 4000, [](rt::Record& c) {
            // Coverage 70 includes 20 km, and both the distance and the included km count twice
            // (there and back), so 30 km bills 60 - 40 = 20 km.
            c.set(MUT.KMSDISTANTES, rt::Decimal(20));
            c.set(MUT.KMVALOR, *rt::Decimal::parse("1.50"));
        });
    }

    // The tweak sets only the module's distance; km must be decimal text, and the lambda keeps the
    // pointer, so callers pass string literals.
    static Tweak at(const char* km) {
        return [km](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, *rt::Decimal::parse(km)); };
    }
};

TEST_F(Type6, BillsTheCapitaAndTheKilometresBeyondTheIncludedDistance) {
    patient(70, 101, "ALVAREZ, ANA", at("30"));    // (30 x 2 - 20 x 2) x 1.50 = 30.00 beyond
    patient(70, 102, "BENITEZ, BRUNO", at("20"));  // at the included distance: the module only
    // With coverage code 0 on his module, CASTRO still gets the module line but no kilometres
    // line.
    patient(70, 103, "CASTRO, CARLA", [](rt::Record&, rt::Record& m) { m.set(PAC3.CODIGOMUTUAL, 0); });
    patient(70, 104, "DIAZ, DIEGO", [](rt::Record& p, rt::Record& m) {
        // ESTADO 2 marks him discharged, so whether he is billed rests on the discharge date and
        // mark below.
        p.set(PAC.ESTADO, 2);
        m.set(PAC3.DISTANCIA, *rt::Decimal::parse("25.50"));  // (51 - 40) x 1.50 = 16.50
    });
    discharge(70, 104, rt::date(2024, 4, 2), 1);  // left after the month, marked to bill
    patient(70, 105, "ESPINOSA, EVA", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(70, 105, rt::date(2024, 4, 2), 0);  // the same without the mark: not billed
    patient(70, 106, "FUNES, FABIO", [](rt::Record& p, rt::Record&) { p.set(PAC.ESTADO, 2); });
    discharge(70, 106, rt::date(2024, 2, 2), 1);  // left before the month
    ASSERT_TRUE(run("FACTURATIPO6", 70, period));
    // Invoice 121 has no lines for ESPINOSA or FUNES: the one is unmarked and the other left
    // before March.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"ALVAREZ, ANA", 0, "Módulo", 12, "4000.00", "", 2},
                              {"ALVAREZ, ANA", 0, "Kms.Ext", 12, "30.00", "", 2},
                              {"BENITEZ, BRUNO", 0, "Módulo", 12, "4000.00", "", 2},
                              {"CASTRO, CARLA", 0, "Módulo", 12, "4000.00", "", 2},
                              {"DIAZ, DIEGO", 0, "Módulo", 12, "4000.00", "", 2},
                              {"DIAZ, DIEGO", 0, "Kms.Ext", 12, "16.50", "", 2},
                          }));
    // 4 x 4000 + 30 + 16.50, and each patient counted once.
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 1, "16046.50", "4.00", "Periodo 03/2024 - 4 Afiliados", "4000.00"}}));
    expectText("types/type6/expected/month.txt");
}

TEST_F(Type6, NoValuePerKilometreWritesNoExtraLine) {
    // Coverage 71 includes 20 km but sets no value per km, so 30 km still bills only the module:
    // one line, total 4000.00.
    coverage(71, 4000, [](rt::Record& c) { c.set(MUT.KMSDISTANTES, rt::Decimal(20)); });
    patient(71, 101, "ALVAREZ, ANA", at("30"));
    ASSERT_TRUE(run("FACTURATIPO6", 71, period));
    EXPECT_EQ(lines(121).size(), 1u);
    EXPECT_EQ(headers().at(0).total, "4000.00");
}

TEST_F(Type6, ADpcaPatientDeclaringTwoSessionsStopsTheRun) {
    patient(70, 101, "ALVAREZ, ANA", at("30"));
    patient(70, 102, "BENITEZ, BRUNO", [](rt::Record& p, rt::Record&) {
        p.set(PAC.TIPODIALISIS, 1);
        p.set(PAC.SESIONES, 2);
    });
    // ALVAREZ is valid, yet after the stop nothing of his may remain, so the whole folder is
    // compared.
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO6", 70, period));
    EXPECT_NE(texts().back().find(" es DPCA|La cantidad de sesiones declaradas es de: 2"), std::string::npos);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Type6, NobodyToBill) {
    // With no patients the run still succeeds: one notice and no invoice header.
    ASSERT_TRUE(run("FACTURATIPO6", 70, period));
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
    EXPECT_TRUE(headers().empty());
}

TEST_F(Type6, AFailedWriteLeavesTheFolderAsItWas) {
    patient(70, 101, "ALVAREZ, ANA", at("30"));
    // The listed writes fail one at a time: the module line, the Kms.Ext line and the header. Each
    // must leave the folder unchanged and show its message ending in error 90.
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 2, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...90"},
        },
        [&](const ForcedFailure&) { return run("FACTURATIPO6", 70, period); });
}

}  // namespace
