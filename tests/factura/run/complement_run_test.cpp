// The complement run: its refusals, the unnumbered-voucher check, the clean-up, the
// existing-complement check and the dispatch through its option questions.
#include "factura/run/complement_run.h"

#include <gtest/gtest.h>

#include "records/complementos.h"
#include "records/pac_unicos.h"
#include "records/temp_comp.h"
#include "run_fixture.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"

namespace {

using Calls = std::vector<std::string>;

// Every engine the dispatch can reach. Each is registered through loggedEngines so that a run
// records its name in windows.calls.
const char* const kAllEngines[] = {"COMPLEMENTOTIPO1",
                                   "EJECUTAFACTMYS_COMP",
                                   "EJECUTAFACT_TIPO2",
                                   "COMPLEMENTOTIPO4B",
                                   "COMPLEMENTOTIPO4",
                                   "COMPLEMENTOFONDOAMBULANCIA",
                                   "EJECUTACOMP_TIPO7",
                                   "COMPLEMENTOTIPO7TRASLADOS",
                                   "EJECUTAEMULAUNO",
                                   "EJECUTACOMP5701",
                                   "EJECUTAFACT_TIPO8",
                                   "COMPLEMENTOTIPO9",
                                   "COMPLEMENTOTIPO3MODULOS",
                                   "COMPLEMENTOTIPO3TRASLADOS",
                                   "COMPLEMENTOTIPO3MYT",
                                   "COMPLEMENTOTIPO3AMBULANCIA",
                                   "EJECUTACOMPAPROSSMODULOS",
                                   "EJECUTACOMPAPROSSTRASLADOS",
                                   "EJECUTACOMPAPROSSMYT",
                                   "COMPLEMENTOTIPO10MODULOS",
                                   "COMPLEMENTOTIPO10TRASLADOS",
                                   "COMPLEMENTOTIPO10MYT"};

// The calls of a run that reached its end: the patient choice, `between`, the list reset.
Calls ended(Calls between) {
    // "CARGACOMPLEMENTOS 2" is the patient choice for complement 2, the one vars.pres 3 selects.
    Calls all = {"CARGACOMPLEMENTOS 2"};
    all.insert(all.end(), between.begin(), between.end());
    all.insert(all.end(), {"presentationsReset", "refresh", "releeSeleccion"});
    return all;
}

class ComplementRun : public testing_support::RunFolder {
protected:
    // Coverage 30 is set up with type 3. ticksAPatient makes the patient choice tick someone
    // unless a test turns it off.
    ComplementRun() {
        vars.pres = 3;  // complement 2
        vars.coverage = 30;
        coverage(30, 3);
        for (const char* name : kAllEngines) loggedEngines({name});
        open.take(file(rec::TempComp()));
        windows.ticksAPatient = true;
    }
    // Adds one PacUnicos row, so a test can see whether the run emptied the scratch list.
    void scratchRow() {
        auto& f = file(rec::PacUnicos());
        f.rec().clear();
        f.rec().set(rec::PacUnicos().TIPO, 1);
        ASSERT_EQ(f.add(), 0);
    }
    // Clears the recorded calls first, so the result holds only this run's calls.
    Calls run() {
        windows.calls.clear();
        factura::runComplement(context);
        return windows.calls;
    }
};

TEST_F(ComplementRun, PamiCoveragesAreWarnedAndAbortLeavesEverything) {
    scratchRow();
    // Both the Abort answer and 0 (a box closed) stop the run with no window calls, after the
    // PAMI/PNC warning, and the scratch row is kept.
    for (int answer : {int(rt::ButtonAbort), 0}) {
        coverage(2728, 7);
        vars.coverage = 2728;
        station.messages().answer(answer);
        EXPECT_EQ(run(), Calls{});
        EXPECT_EQ(station.messages().last().text,
                  "Se recuerda que PAMI/PNC no acepta complementos de facturación. ||REALMENTE DESEA CONTINUAR ?");
        EXPECT_EQ(scratchRows(), 1);
    }
}

TEST_F(ComplementRun, AnUnnumberedInvoiceOfTheCentreStopsTheRunAndIsFiltered) {
    const auto& COM1 = rec::Complementos();
    // Complement record 4 with SIGLA C3 supplies the "Presentación: C3" that the message below
    // shows for presentation 4.
    sh::OpenFiles complements{&file(COM1)};
    file(COM1).rec().clear();
    file(COM1).rec().set(COM1.NUMERO, 4);
    file(COM1).rec().set(COM1.SIGLA, "C3");
    ASSERT_EQ(file(COM1).add(), 0);
    invoice({.code = 121,
             .coverage = 30,
             .presentation = 1,
             .state = 1,
             .voucher = "000100000001",
             .type = 1});  // numbered
    // Voucher "0" does not stop the run for type 5, so the run bills complement MYT for coverage
    // 30 type 3 and empties the scratch list.
    invoice({.code = 122,
             .coverage = 30,
             .presentation = 4,
             .state = 1,
             .voucher = "0",
             .type = 5});  // voucher type 5 is not one to number
    scratchRow();
    EXPECT_EQ(run(), ended({"COMPLEMENTOTIPO3MYT"}));
    EXPECT_EQ(scratchRows(), 0);

    // Blank as the runs write it, or "0"; types 0 to 3.
    for (const char* voucher : {"", "0"}) {
        for (int type : {0, 3}) {
            // With vars on coverage 31, the run still finds coverage 30's unnumbered header. It
            // only filters, and it moves vars to that header's coverage 30, presentation 4 and
            // November 2024.
            invoice({.code = 123, .coverage = 30, .presentation = 4, .state = 1, .voucher = voucher, .type = type});
            scratchRow();
            vars.pres = 3;
            vars.coverage = 31;
            EXPECT_EQ(run(), Calls{"filterUnnumbered"});
            const Calls shown = texts();
            EXPECT_EQ(Calls(shown.end() - 2, shown.end()),
                      (Calls{"Posee un comprobante SIN NUMERAR||Cobertura: 30 - COBERTURA 30|Periodo: "
                             "11/2024|Presentación: C3                  ||Imposible seguir facturando",
                             "EL SISTEMA FILTRARÁ EL COMPROBANTE SIN NUMERAR..."}));
            EXPECT_EQ(vars.coverage, 30);
            EXPECT_EQ(vars.pres, 4);
            EXPECT_EQ(vars.period, rt::date(2024, 11, 1));
            EXPECT_EQ(scratchRows(), 1) << "stopped before the scratch list";
            // Header 123 is erased and the scratch list emptied, so the next voucher and type
            // start from the same state.
            ASSERT_TRUE(readHeader(123));
            ASSERT_EQ(file(rec::FactCab()).erase(), 0);
            ASSERT_EQ(file(rec::PacUnicos()).empty(), 0);
        }
    }
}

// In every case the scratch list is emptied before the check refuses. Presentations 1 and 22 are
// both refused as no complement chosen, and coverage 99 has no record.
TEST_F(ComplementRun, BadInputStopsAfterTheScratchListWasEmptied) {
    const struct {
        long period;
        int pres;
        int coverage;
        const char* message;
        Calls calls;
    } cases[] = {
        {0, 3, 30, "Ingrese el Periodo que desea Facturar...", {"focusPeriod"}},
        {rt::date(2024, 11, 9), 1, 30, "Seleccione Un Complemento", {"focusPresentation"}},
        {rt::date(2024, 11, 9), 22, 30, "Seleccione Un Complemento", {"focusPresentation"}},
        {rt::date(2024, 11, 9), 3, 0, "Ingrese la mutual a facturar ", {}},
        {rt::date(2024, 11, 9), 3, 99, "Error al localizar cobertura ...", {}},
    };
    for (const auto& c : cases) {
        scratchRow();
        vars.period = c.period;
        vars.pres = c.pres;
        vars.coverage = c.coverage;
        EXPECT_EQ(run(), c.calls);
        EXPECT_EQ(texts().back(), c.message);
        EXPECT_EQ(scratchRows(), 0);
        EXPECT_EQ(vars.pres, c.pres) << "the list keeps its choice";
    }
}

// A TempComp row, plus four lines of header 555: coverage 30 marked 1, 0 and 2, and coverage 31
// marked 1.
TEST_F(ComplementRun, TheCleanUpEmptiesTheControlFileAndClearsTheCoveragesMarks) {
    const auto& FAC1 = rec::FacCue();
    const auto& TEM = rec::TempComp();
    file(TEM).rec().clear();
    file(TEM).rec().set(TEM.CODIGOMUTUAL, 30);
    ASSERT_EQ(file(TEM).add(), 0);
    ASSERT_EQ(header(555, 7, 30, 20, "000100000555"), 0);
    // Any value but 0 is a mark.
    for (auto [coverage, mark] : {std::pair{30, 1}, std::pair{30, 0}, std::pair{30, 2}, std::pair{31, 1}}) {
        auto& l = file(FAC1);
        l.rec().clear();
        l.rec().set(FAC1.CODIGO, 555);
        l.rec().set(FAC1.CODIGOMUTUAL, coverage);
        l.rec().set(FAC1.CENTRO, 7);
        l.rec().set(FAC1.IMPORTE, 5.0);
        l.rec().set(FAC1.CONTROLADO, mark);
        ASSERT_EQ(l.add(), 0);
    }
    // After the run TempComp is empty and every coverage-30 mark is 0. The coverage-31 line keeps
    // its 1.
    run();
    EXPECT_EQ(file(TEM).records(), 0);
    std::vector<long long> marks;
    rt::FileCursor lines(file(FAC1));
    for (lines.setOrder(); lines.next() == 0;) marks.push_back(lines.rec().getLong(FAC1.CONTROLADO));
    EXPECT_EQ(marks, (std::vector<long long>{0, 0, 0, 1}));
}

TEST_F(ComplementRun, AnExistingNormalComplementStopsTheRun) {
    windows.complementPresentation = 0x103;  // the low byte is the presentation
    // Neither the annulled presentation-3 header nor the presentation-4 one stops the run, and
    // vars.presentacion becomes 3.
    invoice({.code = 121, .coverage = 30, .presentation = 3, .state = 2, .voucher = "000100000001"});  // annulled
    invoice(
        {.code = 122, .coverage = 30, .presentation = 4, .state = 1, .voucher = "000100000002"});  // another complement
    EXPECT_EQ(run(), ended({"COMPLEMENTOTIPO3MYT"}));
    EXPECT_EQ(vars.presentacion, 3);
    // A normal presentation-3 header now exists. The run stops right after the patient choice,
    // with no engine and no end calls.
    invoice({.code = 123, .coverage = 30, .presentation = 3, .state = 1, .voucher = "000100000003"});
    vars.pres = 3;
    EXPECT_EQ(run(), Calls{"CARGACOMPLEMENTOS 2"});
    EXPECT_EQ(texts().back(), "Yá posee un complemento Nro: 2 para el periodo...");
    EXPECT_EQ(vars.pres, 3);
}

// A complement of nobody is not billed: it would only take an invoice number.
TEST_F(ComplementRun, NobodyTickedForTheCoverageAndPeriodRunsNoEngine) {
    // A copy of vars ticks a patient for October only. With ticksAPatient off, the November run
    // finds nobody, takes no counter, writes no header and leaves pres at 3.
    factura::RunVariables october = vars;
    october.period = rt::date(2024, 10, 1);
    october.coverage = 30;
    windows.CARGACOMPLEMENTOS(october, 0, 0, 2);  // ticked for October; November is billed
    windows.ticksAPatient = false;
    EXPECT_EQ(run(), Calls{"CARGACOMPLEMENTOS 2"});
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back(), "NO SE HA MARCADO NINGÚN PACIENTE PARA COMPLEMENTAR|Cobertura: 30 - Periodo: 11/2024");
    EXPECT_EQ(counterValue(), std::nullopt);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(vars.pres, 3) << "the window stays as it was, to tick and bill again";
}

TEST_F(ComplementRun, APatientChoiceNotAcceptedEndsTheRunWithoutBilling) {
    // With complementChosen 0 the run ends with nothing between the choice and the reset, and
    // vars.pres is left at 22.
    windows.complementChosen = 0;
    EXPECT_EQ(run(), ended({}));
    EXPECT_EQ(vars.pres, 22);
}

TEST_F(ComplementRun, TheBillingTypeCoverageAndAnswersChooseTheEngine) {
    const struct {
        int coverage, type;
        const char* text;
        std::vector<int> answers;
        Calls between;
        // Each row gives a coverage, its billing type and text, the queued answers, the calls
        // between the choice and the end, and the expected opcion, opcionB and origen.
        int opcion, opcionB, origen;  // 9: left as it was
    } cases[] = {
        {30, 1, "", {}, {"COMPLEMENTOTIPO1"}, 9, 9, 0},
        {5002, 2, "", {}, {"EJECUTAFACTMYS_COMP"}, 9, 9, 0},
        {30, 2, "", {}, {"EJECUTAFACT_TIPO2"}, 9, 9, 2},
        {30, 3, "", {}, {"COMPLEMENTOTIPO3MYT"}, 9, 9, 0},
        {5703, 3, "", {64}, {"COMPLEMENTOTIPO3AMBULANCIA"}, 9, 9, 0},
        {60, 3, "", {16}, {"COMPLEMENTOTIPO3TRASLADOS"}, 9, 9, 0},
        {30, 4, "1", {16}, {"COMPLEMENTOTIPO4B"}, 9, 2, 0},
        {5702, 4, "", {4}, {"COMPLEMENTOTIPO4"}, 3, 9, 0},
        {5702, 4, "", {16}, {"WINFAMB"}, 0, 9, 0},
        {6002, 4, "", {2}, {"COMPLEMENTOTIPO4"}, 2, 9, 0},
        {30, 4, "", {}, {}, 9, 9, 0},
        {30, 6, "", {}, {}, 9, 9, 0},
        {27, 7, "", {}, {"EJECUTACOMP_TIPO7", "EJECUTAEMULAUNO", "WINCOMPGENERADO"}, 9, 9, 0},
        {2728, 7, "", {}, {"WINDECIDEFACTURARP", "EJECUTACOMP_TIPO7", "EJECUTAEMULAUNO", "WINCOMPGENERADO"}, 9, 9, 0},
        {30, 7, "", {}, {}, 9, 9, 0},
        {5701, 8, "", {1}, {"EJECUTACOMP5701"}, 0, 9, 0},
        {5701, 8, "", {32}, {"EJECUTACOMP5701"}, 20, 9, 0},
        {5704, 8, "", {16}, {"EJECUTAFACT_TIPO8"}, 2, 9, 2},
        {30, 8, "", {32}, {"EJECUTAFACT_TIPO8"}, 3, 9, 2},
        {30,
         9,
         "",
         {},
         {"MUESTRAMENSAJEDIRECCION", "CARGACOMPLEMENTOS 2", "WINDECIDEFACTURAR", "COMPLEMENTOTIPO9"},
         9,
         9,
         0},
        {52, 10, "", {8}, {"WINAVISO5254", "EJECUTACOMPAPROSSMODULOS", "WINSINOBSERVACIONES"}, 9, 9, 0},
        {7305, 10, "", {32}, {"EJECUTACOMPAPROSSMYT"}, 9, 9, 0},
        {7316, 10, "", {16}, {"COMPLEMENTOTIPO10TRASLADOS"}, 9, 9, 0},
        {30, 10, "", {}, {}, 9, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coverage) + "/" + std::to_string(c.type));
        coverage(c.coverage, c.type, c.text);
        vars.coverage = c.coverage;
        vars.pres = 3;
        vars.opcion = vars.opcionB = 9;
        if (c.coverage == 27 || c.coverage == 2728) station.messages().answer(rt::ButtonIgnore);  // CONTINUAR
        for (int a : c.answers) station.messages().answer(a);
        Calls expected = ended(c.between);
        if (c.type == 9) expected.erase(expected.begin());  // the notice comes before the patient choice
        EXPECT_EQ(run(), expected);
        EXPECT_EQ(vars.opcion, c.opcion);
        EXPECT_EQ(vars.opcionB, c.opcionB);
        EXPECT_EQ(vars.origen, c.origen);
        // No answer may be left queued, so each case asks exactly as many questions as it answers.
        EXPECT_EQ(station.messages().pendingAnswers(), 0u);
    }
}

// Every CANCELAR, and a box closed without a button, stops the run: no engine, no end.
TEST_F(ComplementRun, ACancelledOrClosedQuestionStopsTheRun) {
    const struct {
        int coverage, type;
        int cancel;
        const char* message;  // shown for an option the coverage refuses
    } cases[] = {
        {60, 3, 128, nullptr},
        {30, 4, 64, nullptr},
        {5702, 4, 64, nullptr},
        {6002, 4, 64, nullptr},
        {5701, 8, 64, nullptr},
        {5704, 8, 128, nullptr},
        {30, 8, 64, nullptr},
        {54, 10, 64, nullptr},
        {7305, 10, 64, nullptr},
        {7301, 10, 128, nullptr},
        {5704, 8, 64, "La cobertura no admite traslados en ambulancia ... "},
        {7301, 10, 64, "PROCESO INCATIVO PARA ESTA COBERTURA..."},
    };
    for (const auto& c : cases) {
        // Each case runs once with its cancel code and once with 0, a box closed. Cases that
        // expect a refusal message run only with the option that the coverage refuses.
        for (int answer : {c.cancel, 0}) {
            if (c.message && answer == 0) continue;
            SCOPED_TRACE(std::to_string(c.coverage) + "/" + std::to_string(answer));
            // Coverage 30, type 4 needs text "1" to reach the same question as in the dispatch
            // table.
            coverage(c.coverage, c.type, c.type == 4 && c.coverage == 30 ? "1" : "");
            vars.coverage = c.coverage;
            vars.pres = 3;
            station.messages().answer(answer);
            const Calls calls = run();
            // Without "refresh" the run never reached its end. vars.pres staying at 3 shows the
            // list choice was kept.
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "refresh"), 0);
            EXPECT_EQ(vars.pres, 3);
            if (c.message) {
                EXPECT_EQ(texts().back(), c.message);
            }
        }
    }
}

TEST_F(ComplementRun, TheTransportComplementOfPamiWorksOnTheInvoiceItBuilt) {
    coverage(2728, 7);
    vars.coverage = 2728;
    vars.codigoFacturaTipo7 = 4321;
    // Option 3 runs the transport complement and sets vars.codigoFactura to codigoFacturaTipo7,
    // 4321. Option 4 stops after WINDECIDEFACTURARP with the "no option" message.
    windows.opcionFacturar = 3;
    station.messages().answer(rt::ButtonIgnore);
    EXPECT_EQ(run(), ended({"WINDECIDEFACTURARP", "COMPLEMENTOTIPO7TRASLADOS", "EJECUTAEMULAUNO", "WINCOMPGENERADO"}));
    EXPECT_EQ(vars.codigoFactura, 4321);
    windows.opcionFacturar = 4;
    vars.pres = 3;
    station.messages().answer(rt::ButtonIgnore);
    EXPECT_EQ(run(), (Calls{"CARGACOMPLEMENTOS 2", "WINDECIDEFACTURARP"}));
    EXPECT_EQ(texts().back(), "No se ha selecionado opción alguna ...");
}

// The fund bills the count confirmed in WINFAMB, whether or not anybody was ticked.
TEST_F(ComplementRun, AConfirmedAmbulanceFundIsBilledAsTheFund) {
    coverage(5702, 4);
    vars.coverage = 5702;
    // With the fund confirmed, answer 16 runs WINFAMB and then the fund's own engine, whether or
    // not anybody was ticked. Unconfirmed, the dispatch table shows WINFAMB with no engine after
    // it.
    windows.fundConfirmed = 1;
    for (bool ticks : {false, true}) {
        SCOPED_TRACE(ticks ? "ticked" : "nobody ticked");
        windows.ticksAPatient = ticks;
        vars.pres = 3;
        station.messages().answer(16);
        EXPECT_EQ(run(), ended({"WINFAMB", "COMPLEMENTOFONDOAMBULANCIA"}));
    }
}

}  // namespace
