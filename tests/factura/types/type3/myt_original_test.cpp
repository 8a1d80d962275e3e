// The modules-and-transport original run of billing type 3 on small centres, worked out by
// hand: module and distance lines, extras with their transport, coverage 5703's transport
// line, the discharged patients, and a failed write.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "transport_folder.h"

namespace {

using testing_support::BilledLine;

std::string sessionsAsked(const char* count, const char* name) {
    return std::string(
               "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE LAS "
               "SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: ") +
           count + " sesiones sobre los traslados |del paciente: " + name + "||ESTÁ UD. DE ACUERDO ?";
}

class OriginalMyt : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        counterAt(7);
        modules({{60, "A", "1000.00", "10.00", 601, 691},
                 {60, "2", "5000.00", "0.00", 602, 692},
                 {60, "B", "800.00", "20.00", 611, 681}});
        patient(60, {501, "ARCE LUCAS"}, {.module = "A"});
        patient(60, {502, "BAEZ NORA"}, {.module = "2", .extrasModule = "B", .extraSessions = 2});
        patient(60, {503, "CABRERA ALTA", 13, 2, 2}, {.module = "A", .otroTexto2 = "10"});
        discharge(60, 503, rt::date(2024, 11, 20), 1);
        patient(60, {504, "DIAZ OTRO MES", 13, 2, 2}, {.module = "A"});
        discharge(60, 504, rt::date(2024, 10, 20), 1);
    }
};

TEST_F(OriginalMyt, BillsModulesDistancesAndExtrasOfTheCentre) {
    station.messages().answer(rt::ButtonYes);  // the extras' transport
    station.messages().answer(rt::ButtonNo);   // the discharged patient's 10 transport sessions
    ASSERT_TRUE(run("FACTURATIPO3MYT")) << ::testing::PrintToString(texts());
    // 13 sessions x 1000.00, and the distance 13 x 10.00.
    // Module 2: its price alone, no distance; 2 extra sessions x 800.00 and their
    // transport 2 x 20.00.
    // Discharged in the billed month with its mark; discharged before it: not billed.
    expectText("types/type3/expected/myt_original_centre.txt");
}

TEST_F(OriginalMyt, AFailedDistanceLineLeavesTheFolderAsItWas) {
    station.storage().failWrite("FacCue", 2, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO3MYT"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Error al intentar actualizar Factura Cuerpo (DISTANCIA)...5"}));
}

TEST_F(OriginalMyt, AFailedReadOfTheCoveragesPatientsEndsTheRunWithNothingBilled) {
    station.storage().failRangeRead("Pacientes", rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO3MYT"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(lines(), std::vector<BilledLine>{});
}

TEST_F(OriginalMyt, ADischargedPatientsTransportSessionsStartFromItsOwn) {
    vars.coverage = 5703;
    transportPerSession(5703, 25.0);
    modules({{5703, "A", "900.00", "50.00", 5701, 5791}});
    patient(5703, {510, "ESCALANTE ACTIVO", 12}, {.module = "A", .distance = "20.00", .otroTexto2 = "6"});
    patient(5703, {511, "ESPINDOLA ALTA", 12, 2, 2}, {.module = "A", .distance = "20.00", .otroTexto2 = "8"});
    discharge(5703, 511, rt::date(2024, 12, 2), 0);
    station.messages().answer(rt::ButtonYes);  // 6 transport sessions for the active patient
    station.messages().answer(rt::ButtonNo);   // the discharged one keeps its 12
    ASSERT_TRUE(run("FACTURATIPO3MYT")) << ::testing::PrintToString(texts());
    const std::vector<BilledLine> expected = {
        // 12 x 900.00; (20 - 10) x 4 x 6 x 50.00 + 6 x 25.00.
        {510, 12, "10800.00", "5701", 0, "PC", 2},
        {510, 6, "12150.00", "5791", 3, "PC", 2},
        // (20 - 10) x 4 x 12 x 50.00 + 12 x 25.00, not the 6 of the patient before.
        {511, 12, "10800.00", "5701", 0, "PC", 2},
        {511, 12, "24300.00", "5791", 3, "PC", 2},
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(total(128), "58050.00");
    EXPECT_EQ(conceptOf(128), "Periodo 11/2024 - 2 Afiliados");
    EXPECT_EQ(texts(), (std::vector<std::string>{sessionsAsked(" 6", "ESCALANTE ACTIVO"),
                                                 sessionsAsked(" 8", "ESPINDOLA ALTA"), "PROCESO FINALIZADO"}));
}

}  // namespace
