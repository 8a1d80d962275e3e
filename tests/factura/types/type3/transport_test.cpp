// The transport-only runs of billing type 3, original and complement: the lines, amounts,
// texts, questions and counts a small centre gives, worked out by hand.
#include <gtest/gtest.h>

#include "factura/run/engines.h"
#include "factura/run/original_run.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "transport_folder.h"

namespace {

using testing_support::BilledLine;
using testing_support::ModuleOfPatient;
using testing_support::PatientRow;

const std::string kExtras = "Desea Facturar el TRASLADO DE |LAS SESIONES EXTRAS ||del Paciente:";

// Counter 41, five priced modules for coverage 60, and seven patients, each set up for one case:
// extras with a Yes or a No, module M at 31 km, two discharged patients that differ in noExtras
// and in the last discharge argument, module R, and patient 107 at centre 13 rather than 12.
class OriginalTransport : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        counterAt(41);
        modules({{60, "A", "0.00", "150.50", 0, 430101},
                 {60, "M", "0.00", "20.00", 0, 430199},
                 {60, "2", "900.00", "0.00", 0, 430102},
                 {60, "B", "0.00", "100.00", 0, 430150},
                 {60, "R", "0.00", "10.00", 0, 430177}});
        patient(60, {101, "ALVAREZ JUAN"},
                {.module = "A", .distance = "12.00", .extrasModule = "B", .extraSessions = 2});
        patient(60, {102, "BENITEZ ANA", 12}, {.module = "M", .distance = "31.00"});
        patient(60, {103, "CASTRO LUIS"}, {.module = "2", .extrasModule = "A", .extraSessions = 1});
        patient(60, {104, "DIAZ ROSA", 8, 2, 2},
                {.module = "A", .extrasModule = "B", .extraSessions = 1, .noExtras = 1});
        discharge(60, 104, rt::date(2024, 11, 20), 1);
        patient(60, {105, "ESPINOZA RAUL", 8, 2, 2}, {.module = "A"});
        discharge(60, 105, rt::date(2024, 11, 20), 0);
        patient(60, {106, "FERREYRA EVA", 10}, {.module = "R"});
        // The seventh PatientRow value is the centre, 13 here, unlike the other patients' default
        // of 12.
        patient(60, {107, "GIMENEZ OTRO CENTRO", 13, 2, 1, 1, 13}, {.module = "A"});
    }
    // Extras of the first patient: Yes; of the third: No; of the fourth: Yes; then the
    // notice on module R.
    void usualAnswers() {
        // The answers are consumed in the order they are queued; the last Ok is for the notice on
        // module R.
        for (int a : {rt::ButtonYes, rt::ButtonNo, rt::ButtonYes, rt::ButtonOk}) station.messages().answer(a);
    }
};

// The lines add up to 1956.50 + 200.00 + 480.00 + 100.00 + 0 = 2736.50 over four affiliates,
// across five lines.
TEST_F(OriginalTransport, BillsTheMainAndExtrasTransportOfEachPatient) {
    usualAnswers();
    ASSERT_TRUE(run("FACTURATIPO3TRASLADOS"));
    // 13 sessions x 150.50; the extras' 2 sessions x 100.00 after a Yes.
    // Module M, 31 km: (62 - 60) x 12 x 20.00.
    // Module 2 has no main line and its extras were refused. The discharged patient
    // without extras bills the extras' transport alone: 1 x 100.00.
    // Module R has no transport price: 0, never the 100.00 the patient before left.
    expectText("types/type3/expected/transport_original.txt");
    // One invoice moves the counter from 41 to 42.
    EXPECT_EQ(counter(), 42);
    const auto& shown = station.messages().shown();
    EXPECT_EQ(shown[0].title, "ATENCION !!");
    EXPECT_EQ(shown[0].captions, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
    EXPECT_EQ(shown[0].defaultButton, rt::ButtonYes);
    EXPECT_TRUE(shown[0].beeped);
}

// The second run stops while the first invoice has no number, adding no header, no line and no
// counter step. Once it is numbered, a third run adds invoice 1243 with the same five lines.
TEST_F(OriginalTransport, ARepeatedRunStopsWhileTheFirstInvoiceIsUnnumberedAndBillsOnceItIsNumbered) {
    usualAnswers();
    ASSERT_TRUE(run("FACTURATIPO3TRASLADOS"));
    usualAnswers();
    EXPECT_FALSE(run("FACTURATIPO3TRASLADOS"));
    EXPECT_EQ(texts().back(),
              "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...40");
    EXPECT_EQ(headers().size(), 1u);
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_EQ(counter(), 42);

    numberInvoices();
    usualAnswers();
    ASSERT_TRUE(run("FACTURATIPO3TRASLADOS"));
    // lines() now returns both invoices' lines, because each has a numbered header: 5 + 5 = 10.
    EXPECT_EQ(total(1243), "2736.50");
    EXPECT_EQ(conceptOf(1243), "Periodo 11/2024 - 4 Afiliados");
    EXPECT_EQ(lines().size(), 10u);
}

// The windows' path runs twice with the same context; the second press must leave the single
// header and the counter at 42 as they were.
TEST_F(OriginalTransport, TheWindowsSecondOptionBillsTheTransportAndASecondPressFindsThePeriodBilled) {
    vars.pres = 1;
    const factura::RunContext press{vars, windows, factura::engines(), rt::date(2024, 12, 2)};
    // The presentation, the discharges' notice, then "Opción 2" of the type-3 question.
    for (int a : {rt::ButtonOk, rt::ButtonOk, rt::ButtonRetry}) station.messages().answer(a);
    usualAnswers();
    // This first press consumes the presentation Ok, the notice Ok and the Retry before the usual
    // extras answers.
    factura::runOriginal(press);
    EXPECT_EQ(total(1242), "2736.50");
    EXPECT_EQ(texts().back(), "NO OLVIDE NUMERAR EL COMPROBANTE..");
    factura::runOriginal(press);
    EXPECT_EQ(texts().back(), "El periodo que desea facturar yá fue procesado...");
    EXPECT_EQ(headers().size(), 1u);
    EXPECT_EQ(counter(), 42);
}

// Only one Yes is queued because the run stops on the failed second FacCue write, right after the
// first extras question. Comparing snapshots proves that the main line written before it was
// rolled back too.
TEST_F(OriginalTransport, AFailedLineWriteLeavesTheFolderAsItWas) {
    // The extras line of the first patient fails.
    station.storage().failWrite("FacCue", 2, rt::AccessDenied);
    station.messages().answer(rt::ButtonYes);
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTURATIPO3TRASLADOS"));
    EXPECT_EQ(snapshot(), before);
    // rfind with position 0 returns 0 only when the text begins with the message, so this checks a
    // prefix.
    EXPECT_EQ(texts().back().rfind("Error al intentar actualizar Factura Cuerpo (DISTANCIA)...", 0), 0u);
}

// Kind 1 with 2 sessions stops the run before any header is added, so the counter stays at 41.
TEST_F(OriginalTransport, ADpcaPatientAboveOneSessionStopsTheRun) {
    patient(60, {108, "HERRERA DPCA", 2, 1}, {.module = "A"});
    EXPECT_FALSE(run("FACTURATIPO3TRASLADOS"));
    EXPECT_EQ(texts().back(),
              "El tipo de Diálisis del Paciente: HERRERA DPCA es DPCA|La cantidad de sesiones "
              "declaradas es de: 2|Solo se autoriza a declarar 1 (una) sesión...muchas gracias|El "
              "proceso abortará...");
    EXPECT_EQ(headers().size(), 0u);
    EXPECT_EQ(counter(), 41);
}

// Queues the four usual answers, an Ok, and then Retry for "Corregir"; the window returns
// 2024-11-06 as the corrected date. Reading the module row back shows that only the date changed
// and MODULO is still "1".
TEST_F(OriginalTransport, AFirstDialysisDateOfAnotherMonthIsCorrectedInItsFieldAlone) {
    const auto& PAC3 = rec::PacModul();
    modules({{60, "1", "5000.00", "0.00", 0, 430111}});
    patient(60, {109, "IBARRA FECHA", 13, 5}, {.module = "1", .firstDialysis = rt::date(2024, 10, 3)});
    // The module row carries a mark the correction must keep.
    windows.correctedDate = rt::date(2024, 11, 6);
    usualAnswers();
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);  // "Corregir"
    ASSERT_TRUE(run("FACTURATIPO3TRASLADOS")) << ::testing::PrintToString(texts());
    // The cursor's key fields are set before the get by mutual, affiliate and centre.
    rt::FileCursor m(file(PAC3));
    m.rec().set(PAC3.CODIGOMUTUAL, 60);
    m.rec().set(PAC3.NROAFILIADO, rt::Decimal(109));
    m.rec().set(PAC3.CODIGOCENTRO, 12);
    ASSERT_EQ(m.get(PAC3.KeyMutualAfiCentro), 0);
    EXPECT_EQ(m.rec().getLong(PAC3.FECHAPRIMERADIALISIS), rt::date(2024, 11, 6));
    EXPECT_EQ(m.rec().getString(PAC3.MODULO), "1");
    EXPECT_EQ(texts()[4],
              "La Fecha de la Primera diálisis|NO coincide con el Periodo|de Facturación, Paciente:|IBARRA FECHA");
    EXPECT_EQ(texts()[5], "Ud Desea:");
    // Module 1 bills no transport line: the kind 5 becomes 51 on nothing written.
    EXPECT_EQ(lines().size(), 5u);
}

// Counter 70, coverage 5703, presentation 2 and 25.00 per transport session. Patients are ticked
// for this period except 204 (never ticked) and 205 (ticked for October). Patient 203 has patient
// type 3, 206 is discharged in December, and 202 has an original line of 10 sessions on invoice
// 1269.
class ComplementTransport : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        counterAt(70);
        vars.coverage = 5703;
        vars.presentacion = 2;
        vars.mismasSesionesOriginal = 1;
        transportPerSession(5703, 25.0);
        modules({{5703, "A", "0.00", "50.00", 0, 570301},
                 {5703, "I", "0.00", "30.00", 0, 570309},
                 {5703, "M", "0.00", "10.00", 0, 570313}});
        const long period = rt::date(2024, 11, 1);
        patient(5703, {201, "ACOSTA MARIA", 12}, {.module = "A", .distance = "25.00", .otroTexto2 = "8"});
        tick(5703, 201, period);
        patient(5703, {202, "BRAVO PEDRO", 12}, {.module = "I", .distance = "5.00"});
        tick(5703, 202, period);
        // The original's header is unnumbered, so lines() does not return this line.
        originalLine(5703, 202, 10, 1269);
        patient(5703, {203, "CORIA AGUDO", 12, 2, 1, 3}, {.module = "A", .distance = "30.00"});
        tick(5703, 203, period);
        patient(5703, {204, "DOMINGUEZ SIN TILDE", 12}, {.module = "A", .distance = "30.00"});
        patient(5703, {205, "ESCOBAR OCTUBRE", 12}, {.module = "A", .distance = "30.00"});
        tick(5703, 205, rt::date(2024, 10, 1));
        patient(5703, {206, "FUNES ALTA", 12, 2, 2}, {.module = "M", .distance = "12.00"});
        tick(5703, 206, period);
        discharge(5703, 206, rt::date(2024, 12, 3), 0);
        // The Yes agrees to billing 8 sessions for ACOSTA MARIA, whose otroTexto2 is "8".
        station.messages().answer(rt::ButtonYes);  // 8 transport sessions
    }
};

TEST_F(ComplementTransport, BillsTheTickedPatientsOfThisRunOnly) {
    ASSERT_TRUE(run("COMPLEMENTOTIPO3TRASLADOS"));
    const std::vector<BilledLine> expected = {
        // (25 - 10) x 4 x 8 x 50.00, plus 8 x 25.00 for an active patient.
        {201, 8, "24200.00", "570301", 3, "", 2},
        // Module I on the original's 10 sessions: 10 x 30.00, plus 12 x 25.00.
        {202, 12, "600.00", "570309", 3, "", 2},
        // The acute patient bills none; the discharged one (12 - 10) x 4 x 12 x 10.00.
        {206, 12, "960.00", "570313", 3, "", 2},
    };
    EXPECT_EQ(lines(), expected);
    // 24200.00 + 600.00 + 960.00 = 25760.00 over the three billed affiliates.
    EXPECT_EQ(total(1271), "25760.00");
    EXPECT_EQ(conceptOf(1271), "Periodo 11/2024 - 3 Afiliados");
    EXPECT_EQ(presentation(1271), 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE "
                           "LAS SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán:  8 sesiones sobre los "
                           "traslados |del paciente: ACOSTA MARIA||ESTÁ UD. DE ACUERDO ?",
                           "PROCESO FINALIZADO",
                       }));
    EXPECT_EQ(station.messages().shown()[0].title, "ATENCIÓN !!!");
}

// The first FactCab write fails, so the run stops before any line, and the snapshot must match the
// one taken before it.
TEST_F(ComplementTransport, AFailedHeaderWriteLeavesTheFolderAsItWas) {
    station.storage().failWrite("FactCab", 1, rt::AccessDenied);
    const auto before = snapshot();
    EXPECT_FALSE(run("COMPLEMENTOTIPO3TRASLADOS"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts().back().rfind("Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR", 0), 0u);
}

}  // namespace
