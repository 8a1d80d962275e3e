// The ambulance complement of billing type 3: one line per ticked patient whose module
// carries the ambulance mark, worked out by hand.
#include <gtest/gtest.h>

#include "factura/run/engines.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "transport_folder.h"

namespace {

using testing_support::BilledLine;

const std::string kNoAmount =
    "NO HA ESPECIFICADO EL IMPORTE A|FACTURAR POR EL TRASLADO EN |AMBULANCIA DEL PACIENTE :||BUSTOS CERO"
    "                                       ||Puede cargarlo luego directamente|sobre el registro generado||Ud Desea:";

// Fixture for the type-3 ambulance complement. Coverage 60 has modules A and 1, four ticked
// patients and an invoice counter starting at 90.
class AmbulanceComplement : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        // AKindThatCannotTakeTheModulesDigitStopsTheRun expects the counter to still read 90,
        // showing an aborted run takes no number.
        counterAt(90);
        vars.presentacion = 3;
        modules({{60, "A", "1000.00", "100.00", 601, 602}, {60, "1", "5000.00", "0.00", 611, 612}});
        const long period = rt::date(2024, 11, 1);
        // Only patients whose module carries the ambulance mark get a line. ARIAS brings an amount
        // of 1500.
        patient(60, {301, "ARIAS UNO", 12}, {.module = "A", .ambulance = 1, .ambulanceAmount = "1500.00"});
        tick(60, 301, period);
        // BUSTOS is marked but has no amount, which triggers the ABORTAR / CONTINUAR question.
        patient(60, {302, "BUSTOS CERO", 12}, {.module = "1", .ambulance = 1});
        tick(60, 302, period);
        // No ambulance mark, so no line despite the tick.
        patient(60, {303, "CABRAL SIN MARCA", 12}, {.module = "A"});
        tick(60, 303, period);
        // Ticked for another coverage's complement: never billed here.
        patient(43, {304, "DELGADO OTRA", 12}, {.module = "A", .ambulance = 1, .ambulanceAmount = "900.00"});
        tick(43, 304, period);
    }
};

TEST_F(AmbulanceComplement, BillsTheMarkedPatientsAndAsksForAMissingAmount) {
    // With the captions checked below, Ignore is the button labelled CONTINUAR and Abort the one
    // labelled ABORTAR.
    station.messages().answer(rt::ButtonIgnore);  // "CONTINUAR"
    ASSERT_TRUE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    // Module 1 turns the kind 2 into 21; the amount is left for the line form.
    expectText("types/type3/expected/ambulance_marked.txt");
    // The first message shown is the missing-amount question for BUSTOS.
    const auto& asked = station.messages().shown()[0];
    EXPECT_EQ(asked.title, "  ATENCIÓN !!");
    EXPECT_EQ(asked.buttons, rt::ButtonAbort | rt::ButtonIgnore);
    EXPECT_EQ(asked.defaultButton, rt::ButtonAbort);
    EXPECT_EQ(asked.captions, "OK,&Yes,&No,ABORTAR,&Retry,CONTINUAR,Cancel,&Help");
}

TEST_F(AmbulanceComplement, AbortarOnTheMissingAmountRollsTheWholeRunBack) {
    // Choosing ABORTAR on that question makes the run return false and restore the folder.
    station.messages().answer(rt::ButtonAbort);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AmbulanceComplement, AFailedLineWriteLeavesTheFolderAsItWas) {
    // Only the second write to FacCue is made to fail, with AccessDenied.
    station.storage().failWrite("FacCue", 2, rt::AccessDenied);
    station.messages().answer(rt::ButtonIgnore);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().back(), "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...5");
}

TEST_F(AmbulanceComplement, Coverage5703ConfirmsTheTransportAndWritesKindTen) {
    vars.coverage = 5703;
    modules({{5703, "A", "1000.00", "100.00", 701, 702}});
    // The first dialysis in August is outside the November period, yet this coverage does not
    // check it.
    patient(5703, {311, "ESTRADA CINCO", 4, 1}, {.module = "A", .firstDialysis = rt::date(2024, 8, 1), .ambulance = 1});
    tick(5703, 311, rt::date(2024, 11, 1));
    // Under this question's captions, Retry is the button labelled CONTINUAR, and it confirms the
    // transfer.
    station.messages().answer(rt::ButtonRetry);  // "CONTINUAR"
    ASSERT_TRUE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    // An active DPCA patient of 5703 may declare 4 sessions; no first-dialysis check.
    EXPECT_EQ(lines(), (std::vector<BilledLine>{{311, 4, "0.00", "", 10, "Ambulancia", 1}}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Ud. ha especificado que el paciente:ESTRADA CINCO se TRASLADÓ EN "
                                                 "AMBULANCIA||ESTÁ UD. DE ACUERDO ?",
                                                 "PROCESO FINALIZADO"}));
    EXPECT_EQ(conceptOf(1291), "Periodo 11/2024 - 1 Afiliado");
}

TEST_F(AmbulanceComplement, ADischargedPatientIsBilledOnlyWhenItsMonthIsMarked) {
    const long period = rt::date(2024, 11, 1);
    // Left in the billed month: without the mark, nothing; with it, the line.
    patient(60, {321, "FLORES SIN MARCA", 12, 2, 2}, {.module = "A", .ambulance = 1, .ambulanceAmount = "700.00"});
    discharge(60, 321, rt::date(2024, 11, 9), 0);
    patient(60, {322, "GARCIA CON MARCA", 12, 2, 2}, {.module = "A", .ambulance = 1, .ambulanceAmount = "800.00"});
    discharge(60, 322, rt::date(2024, 11, 9), 1);
    for (long a : {321, 322}) tick(60, a, period);
    station.messages().answer(rt::ButtonIgnore);
    ASSERT_TRUE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    const auto billed = lines();
    // The lines are ARIAS, BUSTOS and GARCIA. FLORES has no mark and CABRAL has no ambulance.
    ASSERT_EQ(billed.size(), 3u);
    EXPECT_EQ(billed.back(), (BilledLine{322, 12, "800.00", "270320", 1, "Ambulancia", 2}));
    // 1500 + 0 + 800 = 2300. BUSTOS's line carries no amount.
    EXPECT_EQ(total(1291), "2300.00");
    EXPECT_EQ(conceptOf(1291), "Periodo 11/2024 - 3 Afiliados");
}

// A DPCA patient whose original line had 1 session passes on it when active; discharged,
// its own 3 sessions stop the run.
TEST_F(AmbulanceComplement, TheOriginalsSessionsPassAnActiveDpcaPatientButNotADischargedOne) {
    vars.mismasSesionesOriginal = 1;
    patient(60, {331, "HERRERA DPCA", 3, 1}, {.module = "A", .ambulance = 1, .ambulanceAmount = "100.00"});
    tick(60, 331, rt::date(2024, 11, 1));
    // The original invoice line has 1 session, which the complement repeats instead of the
    // patient's own 3.
    originalLine(60, 331, 1, 1250);
    station.messages().answer(rt::ButtonIgnore);
    ASSERT_TRUE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    EXPECT_EQ(lines().back(), (BilledLine{331, 1, "100.00", "270320", 1, "Ambulancia", 1}));

    patient(60, {332, "IRIBARNE DPCA", 3, 1, 2}, {.module = "A", .ambulance = 1, .ambulanceAmount = "100.00"});
    // Discharged, the patient's own 3 sessions are checked against the DPCA limit of 1, and the
    // run aborts.
    discharge(60, 332, rt::date(2024, 12, 1), 0);
    tick(60, 332, rt::date(2024, 11, 1));
    originalLine(60, 332, 1, 1251);
    // The on-disk line count shows the aborted run added no lines.
    const long long before = linesOnDisk();
    station.messages().answer(rt::ButtonIgnore);
    EXPECT_FALSE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    EXPECT_EQ(texts().back(),
              "El tipo de Diálisis del Paciente: IRIBARNE DPCA es DPCA|La cantidad de sesiones "
              "declaradas es de: 3|Solo se autoriza a declarar 1 (una) sesión...muchas gracias|El "
              "proceso abortará...");
    EXPECT_EQ(linesOnDisk(), before);
}

TEST_F(AmbulanceComplement, AKindThatCannotTakeTheModulesDigitStopsTheRun) {
    // Kind 26 with module 1 would be 261, which the line's one-byte kind cannot hold.
    patient(60, {341, "JUAREZ TIPO", 12, 26}, {.module = "1", .ambulance = 1, .ambulanceAmount = "100.00"});
    tick(60, 341, rt::date(2024, 11, 1));
    station.messages().answer(rt::ButtonIgnore);
    EXPECT_FALSE(run("COMPLEMENTOTIPO3AMBULANCIA"));
    EXPECT_EQ(texts().back(),
              "El tipo de Diálisis 26 del Paciente: JUAREZ TIPO no admite el módulo 1|El proceso abortará...");
    // No header is written and the counter stays at 90.
    EXPECT_EQ(headers().size(), 0u);
    EXPECT_EQ(counter(), 90);
}

// Each engine name the type-3 runs look up must be present in the engine registry.
TEST(Type3Engines, EveryNameTheRunsAskForIsRegistered) {
    for (const char* name :
         {"FACTURATIPO3MODULOS", "FACTURATIPO3TRASLADOS", "FACTURATIPO3MYT", "COMPLEMENTOTIPO3MODULOS",
          "COMPLEMENTOTIPO3TRASLADOS", "COMPLEMENTOTIPO3MYT", "COMPLEMENTOTIPO3AMBULANCIA"})
        EXPECT_TRUE(factura::engines().has(name)) << name;
}

}  // namespace
