// The invoices of coverages 5001 and 5002 on a small centre: haemodialysis with inter-urban
// transport, an acute patient with VAT and his acute sessions, the first dialysis date
// corrected in the run, and the checks that mark the run. Figures worked out by hand.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/write_guard.h"
#include "runtime/values/date.h"

namespace {

using testing_support::Line;

// Fixture for coverage 5001 in May 2024. The coverage's prices drive the hand-worked figures: 4000
// per haemodialysis session, 5000 per acute session, 300 per urban session, 50 per inter-urban km
// and 10.5 per cent VAT. A single professional, 7, is the one every patient declares.
class Mys : public testing_support::EngineFolder {
protected:
    void SetUp() override {
        open.take(file(rec::Profesionales()));
        period = rt::date(2024, 5, 1);
        testing_support::BillingFolder::counter(7);
        mysCoverage();
        // Professional 7 carries registration MP-123, and mysPatient points each patient at it
        // through MEDICODECLARA. Pointing a patient at 99 instead finds no professional, and the
        // run then shows "No se ha hallado el Nro de MP del Profesional".
        const auto& PRO1 = rec::Profesionales();
        auto& pros = file(PRO1);
        pros.rec().clear();
        pros.rec().set(PRO1.CODINTERNO, 7);
        pros.rec().set(PRO1.MATRICULA, "MP-123");
        pros.rec().set(PRO1.NOMBRE, "DRA. PAZ");
        // add returns 0 on success, and ASSERT_EQ stops SetUp at once if the row could not be
        // stored.
        ASSERT_EQ(pros.add(), 0);
    }

    // mysCoverage is also called by ACoverageGoneByTheEndUndoesTheRun to put coverage 5001 back
    // after a case erased it. Any field it sets therefore applies to both uses. IMPORTE3 is the
    // VAT percentage: 3 acute sessions x 5000 = 15000, and 15000 x 1.105 = 16575.
    // VALORSESIONALTERNATIVO prices each inter-urban km: 12 km x 2 x 12 sessions x 50 = 14400.
    // KMVALOR prices each urban session: 12 x 300 = 3600.
    void mysCoverage() {
        coverage(5001, 0, [](rt::Record& r) {
            const auto& MUT = rec::Mutuales();
            r.set(MUT.TIPOFACTURACION, 2);
            r.set(MUT.VALORSESIONH, 4000.0);
            r.set(MUT.VALORSESIONAGUDO, 5000.0);
            r.set(MUT.KMVALOR, rt::Decimal(300));
            r.set(MUT.VALORSESIONALTERNATIVO, 50.0);
            r.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
            r.set(MUT.FACTURAIVA, 1);
            r.set(MUT.IMPORTE3, 10.5);
        });
    }

    // A patient of 5001 declared by professional 7, with his module's control and first
    // dialysis of the period, unless `tweak` says otherwise.
    void mysPatient(long affiliate, const char* name, const testing_support::Tweak& tweak) {
        // The tweak runs after the defaults, so a test can override the professional, the control
        // code or the first dialysis date set here.
        patient(5001, affiliate, name, [&](rt::Record& p, rt::Record& m) {
            const auto& PAC3 = rec::PacModul();
            p.set(rec::Pacientes().MEDICODECLARA, 7);
            // The control code is non-empty and different for each affiliate. Emptying it makes
            // the run show "No ha ingresado el CONTROL DE FACTURACIÓN".
            m.set(PAC3.CODIGOHABILITACION, "CTRL-" + std::to_string(affiliate));
            // May 3 lies inside the May period, so the date-mismatch question only appears when a
            // tweak moves this date.
            m.set(PAC3.FECHAPRIMERADIALISIS, rt::date(2024, 5, 3));
            // A default-constructed Tweak is empty, and the check skips calling it.
            if (tweak) tweak(p, m);
        });
    }
};

TEST_F(Mys, BillsDialysisAcuteSessionsAndTransportWithVatWhereBothSayIt) {
    // SOLOKMS together with a distance of 12 km produces the inter-urban transport line, kind 3
    // with code 559901, instead of a per-session urban line.
    mysPatient(101, "ABAD ALICIA", [](rt::Record&, rt::Record& m) {
        m.set(rec::PacModul().DISTANCIA, rt::Decimal(12));
        m.set(rec::PacModul().SOLOKMS, 1);
    });
    // BRAVO declares 3 sessions and 2 acute sessions. Both the coverage and his module set
    // FACTURAIVA, so the 3 sessions carry VAT and the 2 acute ones do not.
    mysPatient(102, "BRAVO BRUNO", [](rt::Record& p, rt::Record& m) {
        p.set(rec::Pacientes().TIPOPACIENTE, 3);
        p.set(rec::Pacientes().SESIONES, 3);
        m.set(rec::PacModul().FACTURAIVA, 1);
        m.set(rec::PacModul().SESIONESAGUDAS, 2);
    });
    // Answers are queued before the run and consumed in the order the questions are asked.
    station.messages().answer(rt::ButtonYes);  // BRAVO's acute sessions: billed
    ASSERT_TRUE(run("EJECUTAFACTMYS_TIPO2", 5001, period)) << ::testing::PrintToString(texts());
    const std::vector<Line> expected = {
        // 12 sessions x 4000; the inter-urban transport 12 km x 2 x 12 sessions x 50.
        {"ABAD ALICIA", 0, "270102", 12, "48000.00", "", 2},
        {"ABAD ALICIA", 3, "559901", 12, "14400.00", "", 2},
        // 3 acute sessions x 5000 with 10.5 per cent VAT; then 2 acute sessions x 5000 without.
        {"BRAVO BRUNO", 0, "270101", 3, "16575.00", "PA+IVA", 2},
        {"BRAVO BRUNO", 5, "270101", 2, "10000.00", "Ses.AGs", 2},
    };
    EXPECT_EQ(lines(128), expected);
    ASSERT_EQ(headers().size(), 1u);
    // 48000 + 14400 + 16575 + 10000 = 88975, the sum of the four lines.
    EXPECT_EQ(headers()[0].total, "88975.00");
    EXPECT_EQ(headers()[0].text, "Periodo 05/2024 - 2 Afiliados");
    // The last dialysis line's unit price: the acute session, without VAT.
    EXPECT_EQ(headers()[0].capita, "5000.00");
    // The first message shown is the acute-sessions question, which the queued Yes answered.
    EXPECT_EQ(texts().front(), "Ha especificado SESIONES AGUDAS sobre el paciente: BRAVO BRUNO|Desea facturar las mismas?");
    // The whole printed output is compared with the stored expected text.
    expectText("types/type2/expected/mys_original.txt");
}

TEST_F(Mys, AFirstDialysisOutsideThePeriodIsCorrectedInTheModule) {
    mysPatient(201, "CANO CELIA", [](rt::Record&, rt::Record& m) {
        // April 28 falls before the May 2024 period, so the run reports the mismatch and asks what
        // to do.
        m.set(rec::PacModul().FECHAPRIMERADIALISIS, rt::date(2024, 4, 28));
    });
    // This is the date the correction window returns when the clerk chooses to correct.
    windows.correctedDate = rt::date(2024, 5, 2);
    // Ok dismisses the mismatch notice. Retry then picks Corregir in the "Ud Desea:" question.
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);  // Corregir
    ASSERT_TRUE(run("FACTMYS_TIPO2", 5001, period)) << ::testing::PrintToString(texts());
    EXPECT_EQ(texts().at(0), "La Fecha de la Primera diálisis|NO coincide con el Periodo|de Facturación, Paciente:|CANO "
                             "CELIA");
    EXPECT_EQ(texts().at(1), "Ud Desea:");
    // The module is read back by coverage, affiliate and centre. get returns 0 only when the row
    // is found.
    const auto& PAC3 = rec::PacModul();
    auto& m = file(PAC3);
    m.rec().clear();
    m.rec().set(PAC3.CODIGOMUTUAL, 5001);
    m.rec().set(PAC3.NROAFILIADO, rt::Decimal(201));
    m.rec().set(PAC3.CODIGOCENTRO, testing_support::kCentre);
    ASSERT_EQ(m.get(PAC3.KeyMutualAfiCentro), 0);
    // The corrected date must have been written into the module row, not just used for this run.
    EXPECT_EQ(m.rec().getLong(PAC3.FECHAPRIMERADIALISIS), rt::date(2024, 5, 2));
}

TEST_F(Mys, EveryFailedCheckIsShownAndTheRunIsUndone) {
    // Three checks fail at once: professional 99 does not exist, the control code is empty and
    // TIPOMODULO is 0.
    mysPatient(301, "DURAN DINO", [](rt::Record& p, rt::Record& m) {
        p.set(rec::Pacientes().MEDICODECLARA, 99);
        m.set(rec::PacModul().CODIGOHABILITACION, "");
        m.set(rec::PacModul().TIPOMODULO, 0);
    });
    // snapshot captures the folder's stored contents, so equality after the failed run shows
    // nothing was left written.
    const auto before = snapshot();
    EXPECT_FALSE(run("FACTMYS_TIPO2", 5001, period));
    EXPECT_EQ(snapshot(), before);
    // All three failures are reported, in this order, even though the first message says the
    // process will abort.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "No se ha hallado el Nro de MP del Profesional:  El proceso abortará",
                           "No ha especificado TIPO DE PACIENTE (MÓDULO ESPECIAL DE FACTURACIÓN) del paciente: DURAN "
                           "DINO",
                           "No ha ingresado el CONTROL DE FACTURACIÓN (MÓDULO ESPECIAL DE FACTURACIÓN) del paciente: "
                           "DURAN DINO",
                       }));
}

TEST_F(Mys, TheComplementRepeatsTheOriginalsSessionsWhenAsked) {
    mysPatient(401, "ESCOBAR EMA", [](rt::Record&, rt::Record& m) {
        // A distance of 5 km without SOLOKMS makes the transport the urban per-session kind, line
        // kind 4.
        m.set(rec::PacModul().DISTANCIA, rt::Decimal(5));
    });
    ASSERT_TRUE(run("FACTMYS_TIPO2", 5001, period)) << ::testing::PrintToString(texts());
    {
        // After the original, the patient's own sessions drop to 10. The complement still billing
        // 12 shows that mismasSesionesOriginal takes the count from the original.
        const auto& PAC = rec::Pacientes();
        auto& p = file(PAC);
        p.rec().clear();
        p.rec().set(PAC.CODIGOMUTUAL, 5001);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(401));
        p.rec().set(PAC.CODIGOCENTRO, testing_support::kCentre);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        p.rec().set(PAC.SESIONES, 10);
        ASSERT_EQ(p.put(), 0);
    }
    numberInvoices();
    // tick marks the patient for the complement run of this coverage and period.
    tick(5001, 401, period);
    vars.mismasSesionesOriginal = 1;
    // Presentation 2 selects the complement run.
    ASSERT_TRUE(run("EJECUTAFACTMYS_COMP", 5001, period, 2)) << ::testing::PrintToString(texts());
    // The original's 12 sessions x 4000; the urban transport 12 sessions x 300.
    EXPECT_EQ(lines(129), (std::vector<Line>{{"ESCOBAR EMA", 0, "270102", 12, "48000.00", "", 2},
                                             {"ESCOBAR EMA", 4, "559901", 12, "3600.00", "", 2}}));
    // The second header belongs to the complement, after the original's header at index 0.
    EXPECT_EQ(headers().at(1).presentation, 2);
}

// The coverage is read again once the patients are billed; gone meanwhile, the run is undone,
// the original saying why, the complement silently.
TEST_F(Mys, ACoverageGoneByTheEndUndoesTheRun) {
    // The patient starts with an out-of-period date, so the original run asks the correction
    // question and needs the Ok and Retry answers below.
    mysPatient(601, "GARCIA GINA", [](rt::Record&, rt::Record& m) {
        m.set(rec::PacModul().FECHAPRIMERADIALISIS, rt::date(2024, 4, 28));
    });
    windows.correctedDate = rt::date(2024, 5, 2);
    station.messages().answer(rt::ButtonOk);
    station.messages().answer(rt::ButtonRetry);  // Corregir
    ASSERT_TRUE(run("FACTMYS_TIPO2", 5001, period)) << ::testing::PrintToString(texts());
    numberInvoices();
    tick(5001, 601, period);
    // The month's first dialysis off again, to be corrected in each case.
    auto& m = file(rec::PacModul());
    // The stored date is set back to April 28 so that each case's run asks the question again. The
    // windows.whileAsked hook fires during that question.
    m.rec().clear();
    m.rec().set(rec::PacModul().CODIGOMUTUAL, 5001);
    m.rec().set(rec::PacModul().NROAFILIADO, rt::Decimal(601));
    m.rec().set(rec::PacModul().CODIGOCENTRO, testing_support::kCentre);
    ASSERT_EQ(m.get(rec::PacModul().KeyMutualAfiCentro), 0);
    m.rec().set(rec::PacModul().FECHAPRIMERADIALISIS, rt::date(2024, 4, 28));
    ASSERT_EQ(m.put(), 0);
    // Each case names the engine, its presentation and the messages expected after the mismatch
    // notice and its question.
    const struct {
        const char* engine;
        int presentation;
        std::vector<std::string> last;
    } cases[] = {
        {"FACTMYS_TIPO2", 0, {"Error al localizar Cobertura ... ABORTANDO"}},
        {"EJECUTAFACTMYS_COMP", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        // Another station removes the coverage while the clerk corrects a date.
        windows.whileAsked = [this] {
            const rt::GuardsLifted otherStation;
            auto& m = file(rec::Mutuales());
            m.rec().clear();
            m.rec().set(rec::Mutuales().CODIGO, 5001);
            ASSERT_EQ(m.get(rec::Mutuales().KeyCodigoMutual), 0);
            ASSERT_EQ(m.erase(), 0);
        };
        const auto before = snapshot();
        // The count of earlier messages lets textsSince return only this case's messages.
        const size_t shown = texts().size();
        station.messages().answer(rt::ButtonOk);
        station.messages().answer(rt::ButtonRetry);  // Corregir
        EXPECT_FALSE(run(c.engine, 5001, period, c.presentation));
        // Because the folder equals its state before the run, the module date is still April 28
        // when the next case starts.
        EXPECT_EQ(snapshot(), before);
        const auto since = textsSince(shown);
        // The date mismatch and its question come first.
        ASSERT_GE(since.size(), 2u);
        // The original ends with the coverage-lookup error, while the complement shows nothing
        // past the first two messages.
        EXPECT_EQ(std::vector<std::string>(since.begin() + 2, since.end()), c.last);
        // The hook is cleared so the restore below and any later run do not erase the coverage
        // again.
        windows.whileAsked = nullptr;
        // Put the coverage back for the next case when the rollback did not.
        auto& m = file(rec::Mutuales());
        m.rec().clear();
        m.rec().set(rec::Mutuales().CODIGO, 5001);
        // A non-zero get means the coverage is still missing, so it is recreated with the same
        // prices.
        if (m.get(rec::Mutuales().KeyCodigoMutual) != 0) mysCoverage();
    }
}

TEST_F(Mys, AFailedWriteLeavesTheFolderAsItWas) {
    mysPatient(501, "FLORES FEDE", [](rt::Record&, rt::Record& m) {
        m.set(rec::PacModul().DISTANCIA, rt::Decimal(5));
        // Distance and an out-of-period date make the run write invoice lines and also correct the
        // module's date, giving three write points to fail.
        m.set(rec::PacModul().FECHAPRIMERADIALISIS, rt::date(2024, 4, 28));
    });
    windows.correctedDate = rt::date(2024, 5, 2);
    // Each entry forces the nth write to the named file to fail and expects the given message with
    // the folder left unchanged. The lambda runs once per entry, so the answers must be queued
    // again on every attempt.
    expectEachFailureLeavesTheFolder(
        {{"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
         {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo...90"},
         {"PacModul", 1, "Error al actualizar Fecha...EL PROCESO SE ABORTARÁ..."}},
        [&](const ForcedFailure&) {
            station.messages().answer(rt::ButtonOk);
            station.messages().answer(rt::ButtonRetry);  // Corregir
            return run("FACTMYS_TIPO2", 5001, period);
        });
}

}  // namespace
