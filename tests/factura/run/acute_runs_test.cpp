// The acute-dialysis and consultation runs: the coverages each accepts, the invoice of the
// period that already exists, the preparation and the period question, billed through the frame.
#include "factura/run/acute_runs.h"

#include <gtest/gtest.h>

#include "records/fac_cue.h"
#include "records/pac_unicos.h"
#include "records/pacientes_agudos.h"
#include "run_fixture.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"

namespace {

using Calls = std::vector<std::string>;
using testing_support::LinesEngine;
using testing_support::TestLine;

// Starts from the original spec of the given engine name. It then sets the presentation (90 for
// acute, 91 for consultations) and points the patients at PacientesAgudos.
factura::EngineSpec acuteSpec(const char* name, int presentation) {
    factura::EngineSpec s = factura::EngineSpec::original(name);
    s.presentation = presentation;
    s.patients = &rec::PacientesAgudos();
    return s;
}

class AcuteRuns : public testing_support::RunFolder {
protected:
    // The lines each engine bills. The lambdas below capture this, so a test that clears the list
    // before running bills nobody.
    std::vector<TestLine> billed = {{2001, "80.25"}};

    // Coverage 26 is set up with type 1 and 5703 with type 3. One PacUnicos row is added so that
    // tests can see whether a run emptied the scratch list.
    AcuteRuns() {
        coverage(26, 1);
        coverage(5703, 3);
        vars.coverage = 26;
        engines.addEngine("FACTURAAGUDOS",
                          [this] { return std::make_unique<LinesEngine>(billed, acuteSpec("FACTURAAGUDOS", 90)); });
        engines.addEngine("FACTURACONSULTAS",
                          [this] { return std::make_unique<LinesEngine>(billed, acuteSpec("FACTURACONSULTAS", 91)); });
        auto& scratch = file(rec::PacUnicos());
        scratch.rec().clear();
        scratch.rec().set(rec::PacUnicos().TIPO, 1);
        scratch.rec().set(rec::PacUnicos().NROAFILIADO, rt::Decimal(77));
        EXPECT_EQ(scratch.add(), 0);
    }
    void (*runOf(bool consultations))(const factura::RunContext&) {
        return consultations ? factura::runConsultations : factura::runAcute;
    }
};

// Acute refuses 5703. Consultations refuse 26, and also 7304, which has no coverage record at all.
TEST_F(AcuteRuns, EachRunAcceptsItsCoveragesOnly) {
    const struct {
        bool consultations;
        int coverage;
        const char* refusal;
    } cases[] = {
        {false, 5703, "Las únicas coberturas con convenio para facturar agudos son: OSECAC Y ACA SALUD - STA FE"},
        {true, 26, "Las única cobertura habilitada para facturar consultas es IOSFA (5703) - SALTA"},
        {true, 7304, "Las única cobertura habilitada para facturar consultas es IOSFA (5703) - SALTA"},
    };
    for (const auto& c : cases) {
        vars.coverage = c.coverage;
        runOf(c.consultations)(context);
        EXPECT_EQ(texts().back(), c.refusal);
    }
    // A refusal happens before any header is written and before the scratch row is removed.
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(scratchRows(), 1) << "refused before anything was touched";
}

// A missing coverage stops the acute run, and a missing period stops the consultations run. Each
// shows its own prompt.
TEST_F(AcuteRuns, MissingInputStops) {
    vars.coverage = 0;
    factura::runAcute(context);
    EXPECT_EQ(texts().back(), "Ingrese la mutual a facturar ");
    vars.coverage = 26;
    vars.period = 0;
    factura::runConsultations(context);
    EXPECT_EQ(texts().back(), "Ingrese el periodo que desea facturar");
}

// Neither the annulled consultations invoice nor the acute one (presentation 90) stops
// consultations. The run bills, which makes three headers.
TEST_F(AcuteRuns, ANormalInvoiceOfThePeriodFromAnyCentreStopsTheRun) {
    invoice({.code = 701, .centre = 7, .coverage = 5703, .presentation = 91, .state = 2});  // annulled
    invoice({.code = 702, .centre = 7, .coverage = 5703, .presentation = 90, .state = 1});  // the other kind
    vars.coverage = 5703;
    factura::runConsultations(context);
    EXPECT_EQ(headers(), 3);
    invoice({.code = 703,
             .centre = 7,
             .coverage = 5703,
             .presentation = 91,
             .state = 1});  // another centre's consultations
    // Now a normal consultations invoice of the period exists. The run beeps and refuses, and the
    // count stays at 4: 701, 702, the first run's header and 703.
    factura::runConsultations(context);
    EXPECT_EQ(texts().back(), "Yá posee una factura por CONSULTAS del mismo periodo  !!");
    EXPECT_EQ(station.messages().last().beeped, true);
    EXPECT_EQ(headers(), 4);
}

// Acute with coverage 26 writes header 121 with presentation 90. Consultations with 5703 then
// writes 122 with presentation 91. Each run ends with the numbering reminder and the same three
// window calls.
TEST_F(AcuteRuns, TheInvoiceIsBilledAsItsPresentationAndNumberingIsRecalled) {
    for (bool consultations : {false, true}) {
        vars.coverage = consultations ? 5703 : 26;
        windows.calls.clear();
        runOf(consultations)(context);
        const long code = consultations ? 122 : 121;
        ASSERT_TRUE(readHeader(code));
        EXPECT_EQ(file(rec::FactCab()).rec().getLong(rec::FactCab().PRESENTACION), consultations ? 91 : 90);
        EXPECT_EQ(texts().back(), "NO OLVIDE NUMERAR EL COMPROBANTE..");
        EXPECT_EQ(windows.calls, (Calls{"WINCOMPGENERADO", "refresh", "releeSeleccion"}));
        // numbered, so that the next run's header is the centre's only unnumbered one
        file(rec::FactCab()).rec().set(rec::FactCab().NROCOMPROBANTE, std::to_string(code));
        ASSERT_EQ(file(rec::FactCab()).put(), 0);
    }
}

// With no lines billed there is no header and only the one message. counterValue() still reads 1
// after the run.
TEST_F(AcuteRuns, NobodyToBillAddsNoHeaderAndNoReminder) {
    billed.clear();
    factura::runAcute(context);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(counterValue(), 1);
    EXPECT_EQ(texts(), Calls{"SIN AFILIADOS PARA FACTURAR"});
}

// Header 555 has one line marked CONTROLADO 1. December 2024 is a period the run treats as beyond
// the current one, and each run answers No.
TEST_F(AcuteRuns, NoToALaterPeriodLeavesThePreparationDone) {
    const auto& FAC1 = rec::FacCue();
    ASSERT_EQ(header(555, 7, 26, 5, "X"), 0);
    auto& l = file(FAC1);
    l.rec().clear();
    l.rec().set(FAC1.CODIGO, 555);
    l.rec().set(FAC1.CODIGOMUTUAL, 26);
    l.rec().set(FAC1.IMPORTE, 5.0);
    l.rec().set(FAC1.CONTROLADO, 1);
    ASSERT_EQ(l.add(), 0);
    vars.period = rt::date(2024, 12, 1);
    for (bool consultations : {false, true}) {
        vars.coverage = consultations ? 5703 : 26;
        station.messages().answer(rt::ButtonNo);
        runOf(consultations)(context);
        EXPECT_EQ(station.messages().last().text, "El Periodo que desea facturar supera al actual.|Desea Continuar ?");
        // The scratch list is already empty when the question is asked, and no header has been
        // added.
        EXPECT_EQ(scratchRows(), 0);
        EXPECT_EQ(headers(), 1);
    }
    // The line's mark reads 0 afterwards, so clearing the marks is part of the preparation that
    // runs before the question.
    l.rec().clear();
    l.rec().set(FAC1.CODIGO, 555);
    ASSERT_EQ(l.get(FAC1.KeyCodigoRelacion), 0);
    EXPECT_EQ(l.rec().getLong(FAC1.CONTROLADO), 0);
}

// An unnumbered header of coverage 30 stops the acute run. The scratch row is kept, and
// vars.coverage is switched to the coverage of that invoice.
TEST_F(AcuteRuns, AnUnnumberedInvoiceStopsBeforeTheScratchListIsTouched) {
    invoice({.code = 900, .coverage = 30, .voucher = ""});
    factura::runAcute(context);
    EXPECT_EQ(texts().back(), "EL SISTEMA FILTRARÁ EL COMPROBANTE SIN NUMERAR...");
    EXPECT_EQ(scratchRows(), 1);
    EXPECT_EQ(vars.coverage, 30);
}

}  // namespace
