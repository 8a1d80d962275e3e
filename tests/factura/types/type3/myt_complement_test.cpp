// The modules-and-transport complement of billing type 3 on a small centre, worked out by
// hand: module, distance, extras and their transport lines, counts and questions.
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "transport_folder.h"

namespace {

using testing_support::BilledLine;

const std::string kExtras = "Desea Facturar el TRASLADO DE |LAS SESIONES EXTRAS ||del Paciente:";

class ComplementMyt : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        counterAt(300);
        vars.coverage = 43;
        vars.presentacion = 2;
        modules({{43, "A", "100.00", "5.00", 4301, 4391},
                 {43, "2", "100.00", "0.00", 4302, 4392},
                 {43, "B", "80.00", "4.00", 4311, 4381},
                 {43, "S", "50.00", "9.99", 4312, 4382}});
        const long period = rt::date(2024, 11, 1);
        patient(43, {401, "ACUÑA TOMAS", 20}, {.module = "A"});
        patient(43, {402, "BARRIOS LEA", 20}, {.module = "2", .extrasModule = "B", .extraSessions = 2});
        patient(43, {403, "CORDOBA EXTRA S", 12}, {.module = "A", .extrasModule = "S", .extraSessions = 1});
        patient(43, {404, "DUARTE ALTA", 10, 2, 2}, {.module = "A"});
        discharge(43, 404, rt::date(2024, 11, 12), 1);
        patient(43, {405, "ECHEVERRIA NO FACTURA", 12, 2, 1, 1, 12, 0}, {.module = "A"});
        for (long a : {401, 402, 403, 404, 405}) tick(43, a, period);
    }
    // The extras' transport of the second and third patients: Si; the notice on S.
    void usualAnswers() {
        for (int a : {rt::ButtonYes, rt::ButtonYes, rt::ButtonOk}) station.messages().answer(a);
    }
};

TEST_F(ComplementMyt, BillsModulesDistancesAndExtrasOfTheTickedPatients) {
    usualAnswers();
    ASSERT_TRUE(run("COMPLEMENTOTIPO3MYT"));
    // Module A, 20 sessions x 100.00; its distance 20 x 5.00.
    // Module 2: the month's price alone and no distance; 2 extra sessions x 80.00 and,
    // after a Si, their transport 2 x 4.00, keeping the module's text.
    // Extras module S has no transport price: its transport bills 0.
    // Discharged in the month with its mark: billed as an active patient.
    expectText("types/type3/expected/myt_complement_ticked.txt");
}

TEST_F(ComplementMyt, AFailedLineWriteLeavesTheFolderAsItWas) {
    station.storage().failWrite("FacCue", 4, rt::AccessDenied);
    station.messages().answer(rt::ButtonOk);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPLEMENTOTIPO3MYT"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().back(), "Error al intentar agregar registro Factura Cuerpo (Extras)...5");
}

TEST_F(ComplementMyt, Coverage5703BillsItsTransportLineAndAsksForAnInTransitPatient) {
    vars.coverage = 5703;
    transportPerSession(5703, 25.0);
    modules({{5703, "B", "9000.00", "50.00", 5702, 5792}});
    patient(5703, {411, "FARIAS TRANSITO", 12, 2, 1, 2}, {.module = "B", .distance = "15.00"});
    patient(5703, {412, "GODOY SIN KM", 12}, {.module = "B"});
    for (long a : {411, 412}) tick(5703, a, rt::date(2024, 11, 1));
    station.messages().answer(rt::ButtonYes);  // the in-transit patient's transport
    ASSERT_TRUE(run("COMPLEMENTOTIPO3MYT")) << ::testing::PrintToString(texts());
    const std::vector<BilledLine> expected = {
        // Module B of 5703 bills its price alone; (15 - 10) x 4 x 12 x 50.00 + 12 x 25.00.
        {411, 12, "9000.00", "5702", 0, "PC", 2},
        {411, 12, "12300.00", "5792", 3, "PC", 2},
        // No distance: the module line only, and nothing of the transport in the total.
        {412, 12, "9000.00", "5702", 0, "PC", 2},
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(total(12301), "30300.00");
    EXPECT_EQ(texts().front(), "Desea facturar traslados sobre el paciente EN TRANSITO: FARIAS TRANSITO");
}

}  // namespace
