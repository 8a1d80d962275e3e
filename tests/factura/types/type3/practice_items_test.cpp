// The coverage-5703 ambulance and practice lines of a discharged complement patient: one
// question each, in table order, the amounts from the coverage and the module, and
// "ABORTAR" ending the whole run.
#include <gtest/gtest.h>

#include "factura/types/type3/practice_items.h"
#include "factura/support/probe_engine.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::FacCueFile& FAC1 = rec::FacCue();

void adicionales(factura::RunFrame& frame) { factura::type3::ADICIONALESTIPO3(frame); }

class PracticeItems : public EngineFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        coverage(5703, 0, [](rt::Record& r) {
            r.set(MUT.IMPORTEFAV, 4000.0);
            r.set(MUT.IMPORTEECTDLHD, 410.0);
            r.set(MUT.IMPORTEICEI, 420.0);
            r.set(MUT.IMPORTEPPAQH, 430.0);
            r.set(MUT.KMVALORVASCULAR, rt::Decimal(40));
            r.set(MUT.IMPORTECHPI, 450.0);
            r.set(MUT.IMPORTEOCT, 470.5);
            r.set(MUT.IMPORTEECP, 480.0);
        });
    }
};

TEST_F(PracticeItems, EachMarkIsAskedAndBilledInTableOrder) {
    patient(5703, 1, "PAZ, PILAR", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.AMBULANCIA, 1);
        m.set(PAC3.IMPORTEAMBULANCIA, *rt::Decimal::parse("350.75"));
        m.set(PAC3.COLOCACATETER, 1);
        m.set(PAC3.EXTRECATETER, 1);
        m.set(PAC3.RECOLOCACATETER, 1);
        m.set(PAC3.PROTESISVASCULAR, 1);
        m.set(PAC3.SINEXTRAS, 1);
        m.set(PAC3.DISTANCIA, *rt::Decimal::parse("12.50"));
        m.set(PAC3.CATETERHEMODIALISIS, rt::Decimal(1));
        m.set(PAC3.OBSTRUCCIONTESIO, 1);
        m.set(PAC3.NOFACTURAMODULO, 1);
    });
    for (int i = 0; i < 9; ++i) station.messages().answer(rt::ButtonRetry);  // CONTINUAR
    ASSERT_TRUE(runProbe(*this, 5703, adicionales));
    // Every line keeps the sessions of the line before it: the patient's 12.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"PAZ, PILAR", 10, "", 12, "350.75", "Ambulancia", 2},
                              {"PAZ, PILAR", 40, "70607", 12, "4000.00", "GQyH", 2},
                              {"PAZ, PILAR", 41, "275016", 12, "410.00", "ECTDLHD", 2},
                              {"PAZ, PILAR", 42, "425003", 12, "420.00", "ICEI", 2},
                              {"PAZ, PILAR", 43, "", 12, "430.00", "PPAQH", 2},
                              {"PAZ, PILAR", 44, "406066", 12, "1000.00", "Traslado Vascular", 2},
                              {"PAZ, PILAR", 45, "", 12, "450.00", "CHPI", 2},
                              {"PAZ, PILAR", 47, "", 12, "470.50", "OCT", 2},
                              {"PAZ, PILAR", 48, "", 12, "480.00", "ECP", 2},
                          }));
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0],
              "Ud. ha especificado que el paciente:PAZ, PILAR se TRASLADÓ EN AMBULANCIA||ESTÁ UD. DE ACUERDO ?");
    EXPECT_EQ(shown[5],
              "Ud. ha especificado que en el paciente:PAZ, PILAR incluye Traslado Vascular ||ESTÁ UD. DE ACUERDO ?");
    EXPECT_EQ(shown[8],
              "Ud. ha especificado en el paciente:PAZ, PILAR Extracción de Cateter Permanente||ESTÁ UD. DE ACUERDO ?");
    EXPECT_EQ(headers()[0].total, "8011.25");
}

TEST_F(PracticeItems, AVascularTransportWithoutDistanceIsAskedButNotBilled) {
    patient(5703, 1, "P", [](rt::Record&, rt::Record& m) { m.set(PAC3.SINEXTRAS, 1); });
    station.messages().answer(rt::ButtonRetry);
    ASSERT_TRUE(runProbe(*this, 5703, adicionales));
    EXPECT_TRUE(lines(121).empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Ud. ha especificado que en el paciente:P incluye Traslado Vascular ||ESTÁ UD. DE ACUERDO ?",
                           "SIN AFILIADOS PARA FACTURAR"}));
}

TEST_F(PracticeItems, AbortOnTheSecondQuestionUndoesTheWholeRun) {
    patient(5703, 1, "ANTES", [](rt::Record&, rt::Record& m) { m.set(PAC3.COLOCACATETER, 1); });
    patient(5703, 2, "P", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.AMBULANCIA, 1);
        m.set(PAC3.IMPORTEAMBULANCIA, rt::Decimal(90));
        m.set(PAC3.OBSTRUCCIONTESIO, 1);
        m.set(PAC3.NOFACTURAMODULO, 1);
    });
    const auto before = snapshot();
    station.messages().answer(rt::ButtonRetry);
    station.messages().answer(rt::ButtonRetry);
    station.messages().answer(rt::ButtonAbort);
    EXPECT_FALSE(runProbe(*this, 5703, adicionales));
    EXPECT_EQ(station.messages().pendingAnswers(), 0u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PracticeItems, AFailedWriteLeavesTheFolderAsItWas) {
    patient(5703, 1, "P", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.AMBULANCIA, 1);
        m.set(PAC3.IMPORTEAMBULANCIA, rt::Decimal(90));
        m.set(PAC3.CATETERHEMODIALISIS, rt::Decimal(1));
    });
    const std::pair<int, std::string> cases[] = {
        {1, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
        {2, "Error al intentar actualizar Factura Cuerpo (Cateter para Hemodiálisis (Provisión/Incersión))...90"},
    };
    for (const auto& [nth, message] : cases) {
        SCOPED_TRACE(nth);
        const auto before = snapshot();
        for (int i = 0; i < nth; ++i) station.messages().answer(rt::ButtonRetry);
        station.storage().failWrite("FacCue", nth, 90);
        EXPECT_FALSE(runProbe(*this, 5703, adicionales));
        station.storage().clearFaults();
        EXPECT_EQ(station.messages().last().text, message);
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
