// The original run: its checks and their messages, the already-billed and later-invoice
// tests, the period question, and the dispatch by billing type, coverage and option.
#include "factura/run/original_run.h"

#include <gtest/gtest.h>

#include "records/centros.h"
#include "records/pac_unicos.h"
#include "run_fixture.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"

namespace {

using Calls = std::vector<std::string>;

// Every name the dispatch can call. The fixture registers each one as a logged engine, so a call
// shows up by name in windows.calls.
const char* const kAllEngines[] = {"FACTURATIPO1",
                                   "EJECUTAFACTMYS_TIPO2",
                                   "EJECUTAFACT_TIPO2",
                                   "FACTURATIPO4B",
                                   "FACTURATIPO4",
                                   "FACTURATIPO6",
                                   "EJECUTAFACT_TIPO7",
                                   "EJECUTAEMULAUNO",
                                   "EJECUTAFACTMSP_DIALISIS",
                                   "EJECUTAFACT_TIPO8",
                                   "FACTURATIPO9",
                                   "FACTURATIPO3MODULOS",
                                   "FACTURATIPO3TRASLADOS",
                                   "FACTURATIPO3MYT",
                                   "EJECUTAFACTAPROSSMODULOS",
                                   "EJECUTAFACTAPROSSTRASLADOS",
                                   "EJECUTAFACTAPROSSMYT",
                                   "FACTURATIPO10MODULOS",
                                   "FACTURATIPO10TRASLADOS",
                                   "FACTURATIPO10MYT"};

class OriginalRun : public testing_support::RunFolder {
protected:
    // Presentation 1 is the value that the dispatch tests below bill as an original.
    OriginalRun() {
        vars.pres = 1;
        for (const char* name : kAllEngines) loggedEngines({name});
    }
    // The answer to the run's question, after the presentation notice.
    void question(int button) {
        // Answers are consumed in order: the first acknowledges the presentation notice and the
        // second answers the question.
        station.messages().answer(rt::ButtonOk);
        station.messages().answer(button);
    }
    // One row in PacUnicos lets a test check, through scratchRows(), whether the run emptied the
    // scratch list.
    void scratchRow() {
        auto& f = file(rec::PacUnicos());
        f.rec().clear();
        f.rec().set(rec::PacUnicos().TIPO, 1);
        ASSERT_EQ(f.add(), 0);
    }
    // A header of the coverage: centre, period, presentation and state.
};

// Presentations 22 and 0 both ask which presentation to bill, and nothing runs. Presentation 3
// announces complement 2 and goes to startComplement instead of an engine.
TEST_F(OriginalRun, ThePresentationListDecidesWhatIsBilled) {
    const struct {
        int pres;
        Calls shown;
        Calls calls;
    } cases[] = {
        {22, {"Especifique que desea facturar: Presentación Original ó Complemento, muchas gracias.."}, {}},
        {0, {"Especifique que desea facturar: Presentación Original ó Complemento, muchas gracias.."}, {}},
        {3, {"SE FACTURARÁ EL COMPLEMENTO NRO: 2"}, {"INFOBAJA", "startComplement", "refresh", "releeSeleccion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pres);
        windows.calls.clear();
        const auto before = texts().size();
        vars.pres = c.pres;
        factura::runOriginal(context);
        const Calls shown = texts();
        // texts() holds every message since the fixture began, so only the ones after `before`
        // belong to this case.
        EXPECT_EQ(Calls(shown.begin() + long(before), shown.end()), c.shown);
        EXPECT_EQ(windows.calls, c.calls);
    }
}

TEST_F(OriginalRun, MissingInputStopsWithItsMessage) {
    const struct {
        int coverage;
        long period;
        const char* message;
        const char* notice;
    } cases[] = {
        {0, rt::date(2024, 11, 1), "Ingrese la mutual a facturar ", "WINPACIENTESBAJA"},
        {27, 0, "Ingrese el periodo que desea facturar", "INFOBAJA"},
        {99, rt::date(2024, 11, 1), "Error al localizar Cobertura .... ", "WINPACIENTESBAJA"},
    };
    // Each missing input stops with its own text and notice window. A missing or unknown coverage
    // gets WINPACIENTESBAJA, and a missing period gets INFOBAJA. The scratch row surviving shows
    // that these checks come before the list is emptied.
    scratchRow();
    for (const auto& c : cases) {
        windows.calls.clear();
        vars.coverage = c.coverage;
        vars.period = c.period;
        factura::runOriginal(context);
        EXPECT_EQ(texts().back(), c.message);
        EXPECT_EQ(windows.calls, Calls{c.notice});
    }
    EXPECT_EQ(scratchRows(), 1) << "nothing was emptied";
}

// Here the order is the reverse: the scratch list is already empty when the missing local unit
// stops the run.
TEST_F(OriginalRun, ACentreWithoutItsLocalUnitStopsAfterTheScratchListWasEmptied) {
    const auto& CEN = rec::Centros();
    sh::OpenFiles centres{&file(CEN)};
    file(CEN).rec().clear();
    file(CEN).rec().set(CEN.CODIGOCENTRO, 12);
    ASSERT_EQ(file(CEN).add(), 0);
    scratchRow();
    factura::runOriginal(context);
    EXPECT_EQ(texts().back(),
              "Especifique a que UGL pertenece el centro|Para ello diríjase al Menú ARCHIVOS/CENTROS|Muchas Gracias");
    EXPECT_EQ(scratchRows(), 0);
    // The centre record is still current after add(), so setting the unit and calling put()
    // updates centre 12. The next run then reaches its end.
    file(CEN).rec().set(CEN.UGL, "0601");
    ASSERT_EQ(file(CEN).put(), 0);
    factura::runOriginal(context);
    EXPECT_EQ(windows.calls.back(), "releeSeleccion");
}

// Only a normal original of the centre, coverage and month counts as billed already.
TEST_F(OriginalRun, APeriodIsBilledOnlyByANormalOriginalOfTheCentre) {
    const long nov = rt::date(2024, 11, 1);
    const struct {
        int centre;
        long period;
        int presentation;
        int state;
        bool billed;
    } cases[] = {
        {12, nov, 1, 1, true},
        {12, rt::date(2024, 11, 15), 1, 1, true},
        {12, rt::date(2024, 11, 30), 1, 1, true},  // the month's last day
        {12, nov, 1, 2, false},  // annulled
        {12, nov, 2, 1, false},  // a complement
        {7, nov, 1, 1, false},   // another centre
        {12, rt::date(2023, 11, 1), 1, 1, false},
    };
    // Each case gets a fresh code, 9001 and up. After the run, the header is still current in
    // FactCab's record, which the ASSERT checks before erasing it.
    int code = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(code);
        invoice(
            {.code = ++code, .centre = c.centre, .period = c.period, .presentation = c.presentation, .state = c.state});
        windows.calls.clear();
        factura::runOriginal(context);
        // Any day of November 2024 counts as billed. An annulled state (2), a complement
        // (presentation 2), another centre or November of another year does not.
        if (c.billed) {
            EXPECT_EQ(texts().back(), "El periodo que desea facturar yá fue procesado...");
            EXPECT_EQ(windows.calls, Calls{"INFOBAJA"});
        } else {
            EXPECT_EQ(windows.calls, (Calls{"INFOBAJA", "FACTURATIPO3MYT", "refresh", "releeSeleccion"}));
        }
        ASSERT_EQ(file(rec::FactCab()).rec().getLong(rec::FactCab().CODIGO), code);
        ASSERT_EQ(file(rec::FactCab()).erase(), 0);
    }
}

// Only a valid invoice of the same centre in a later month, of the same or a later year, raises
// the question. Only Ignore goes on to bill. Abort or a closed box (0) stops. December 2023 is
// earlier because its year is earlier, and 30 November is the period's own month.
TEST_F(OriginalRun, ALaterInvoiceAsksWhetherToGoOn) {
    const struct {
        long period;
        int state;
        int centre;
        std::optional<int> answer;  // nothing: not asked
        bool billed;
    } cases[] = {
        {rt::date(2024, 12, 1), 1, 12, rt::ButtonIgnore, true},
        {rt::date(2024, 12, 1), 1, 12, rt::ButtonAbort, false},
        {rt::date(2024, 12, 1), 1, 12, 0, false},  // the box closed: a cancel
        {rt::date(2025, 2, 1), 1, 12, rt::ButtonAbort, false},
        {rt::date(2024, 12, 1), 2, 12, std::nullopt, true},  // annulled
        {rt::date(2024, 12, 1), 1, 7, std::nullopt, true},   // another centre
        {rt::date(2023, 12, 1), 1, 12, std::nullopt, true},  // an earlier year, a later month
        {rt::date(2024, 11, 30), 1, 12, std::nullopt, true},  // the period's own month
    };
    int code = 9000;
    for (const auto& c : cases) {
        invoice({.code = ++code, .centre = c.centre, .period = c.period, .presentation = 3, .state = c.state});
        windows.calls.clear();
        const auto before = station.messages().shown().size();
        if (c.answer) question(*c.answer);
        factura::runOriginal(context);
        const auto& shown = station.messages().shown();
        // The question is recognised by its title and its full caption list, not by its text.
        const bool asked = std::any_of(shown.begin() + long(before), shown.end(), [](const rt::RecordedMessage& m) {
            return m.title == "ATENCION!!" && m.captions == "OK,&Yes,&No,Abortar,&Retry,Continuar,Cancel,&Help";
        });
        EXPECT_EQ(asked, c.answer.has_value()) << code;
        EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "FACTURATIPO3MYT"), c.billed ? 1 : 0) << code;
        ASSERT_EQ(file(rec::FactCab()).erase(), 0);
    }
}

// Today is 20 November 2024. A December 2024 period is asked about, and only Yes bills; No or a
// closed box stops. 1 January 2025 after 31 December 2024 is ahead across the year. 25 November is
// after today but in the same month, so it is not asked about.
TEST_F(OriginalRun, APeriodAfterThisMonthIsBilledOnlyOnSi) {
    const struct {
        long period;
        long today;
        std::optional<int> answer;
        bool billed;
    } cases[] = {
        {rt::date(2024, 12, 1), rt::date(2024, 11, 20), rt::ButtonYes, true},
        {rt::date(2024, 12, 1), rt::date(2024, 11, 20), rt::ButtonNo, false},
        {rt::date(2024, 12, 1), rt::date(2024, 11, 20), 0, false},
        {rt::date(2025, 1, 1), rt::date(2024, 12, 31), rt::ButtonNo, false},
        {rt::date(2024, 11, 25), rt::date(2024, 11, 20), std::nullopt, true},  // this month
        {rt::date(2024, 1, 1), rt::date(2024, 11, 20), std::nullopt, true},
    };
    for (const auto& c : cases) {
        windows.calls.clear();
        vars.period = c.period;
        context.today = c.today;
        const auto before = station.messages().shown().size();
        if (c.answer) question(*c.answer);
        factura::runOriginal(context);
        const auto& shown = station.messages().shown();
        const bool asked = std::any_of(shown.begin() + long(before), shown.end(), [](const rt::RecordedMessage& m) {
            return m.text == "El Periodo que desea facturar supera al actual.|Desea Continuar ?";
        });
        EXPECT_EQ(asked, c.answer.has_value());
        EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "FACTURATIPO3MYT"), c.billed ? 1 : 0);
    }
}

// Type 1, 6 and 9 each have one path. Type 2 and type 8 choose by coverage, and type 4 by the
// coverage's text ("1" or "2"). Type 7 runs two engines between two windows, and type 5 runs
// nothing. For type 3, coverage 30 bills without asking; 60, 43 and 5003 ask, and Abort, Retry and
// Ignore pick modules, transfers or MYT.
TEST_F(OriginalRun, TheBillingTypeCoverageAndOptionChooseTheEngine) {
    const struct {
        int coverage, type;
        std::string text;
        std::optional<int> answer;
        Calls calls;  // between the notice and the end of the run
        int origen;
    } cases[] = {
        {30, 1, "", {}, {"FACTURATIPO1"}, 0},
        {5001, 2, "", {}, {"EJECUTAFACTMYS_TIPO2"}, 0},
        {30, 2, "", {}, {"EJECUTAFACT_TIPO2"}, 1},
        {30, 4, "1", {}, {"FACTURATIPO4B"}, 0},
        {30, 4, "2", {}, {"FACTURATIPO4"}, 0},
        {30, 6, "", {}, {"FACTURATIPO6"}, 0},
        {30, 7, "", {}, {"WINNOOLVIDAR", "EJECUTAFACT_TIPO7", "EJECUTAEMULAUNO", "WINCOMPGENERADO"}, 0},
        {5701, 8, "", {}, {"EJECUTAFACTMSP_DIALISIS"}, 0},
        {30, 8, "", {}, {"EJECUTAFACT_TIPO8"}, 1},
        {30, 9, "", {}, {"MUESTRAMENSAJEDIRECCION", "WINTRASLADOSPROFE", "FACTURATIPO9"}, 0},
        {30, 5, "", {}, {}, 0},
        {30, 3, "", {}, {"FACTURATIPO3MYT"}, 0},
        {60, 3, "", rt::ButtonAbort, {"FACTURATIPO3MODULOS"}, 0},
        {43, 3, "", rt::ButtonRetry, {"FACTURATIPO3TRASLADOS"}, 0},
        {5003, 3, "", rt::ButtonIgnore, {"FACTURATIPO3MYT"}, 0},
        {7301, 10, "", rt::ButtonAbort, {"FACTURATIPO10MODULOS"}, 0},
        {7305, 10, "", rt::ButtonIgnore, {"EJECUTAFACTAPROSSMYT"}, 0},
        {52, 10, "", rt::ButtonRetry, {"WINAVISO5254", "EJECUTAFACTAPROSSTRASLADOS", "WINSINOBSERVACIONES"}, 0},
        {52, 10, "", rt::ButtonCancel, {"WINAVISO5254", "WINSINOBSERVACIONES"}, 0},
        {30, 10, "", {}, {}, 0},
    };
    // For type 10, 7301 with Abort gives modules and 7305 with Ignore gives APROSS MYT. 52 shows
    // its notice; Retry adds APROSS transfers, Cancel skips the engine, and both close with
    // WINSINOBSERVACIONES. Coverage 30 of type 10 runs nothing, yet still refreshes.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coverage) + "/" + std::to_string(c.type));
        coverage(c.coverage, c.type, c.text);
        vars.coverage = c.coverage;
        // origen is preset to 9, so each case shows that the run overwrote it: with 1 for the
        // plain type 2 and type 8 engines, and with 0 for all others.
        vars.origen = 9;
        // Left at 1 from an earlier engine, facturaGenerada must not bring up the numbering
        // reminder, because these logged engines write no invoice.
        vars.facturaGenerada = 1;  // an earlier engine's invoice
        windows.calls.clear();
        if (c.answer) question(*c.answer);
        factura::runOriginal(context);
        Calls expected = {"WINPACIENTESBAJA"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.insert(expected.end(), {"refresh", "releeSeleccion"});
        EXPECT_EQ(windows.calls, expected);
        EXPECT_EQ(vars.origen, c.origen);
        EXPECT_NE(texts().back(), "NO OLVIDE NUMERAR EL COMPROBANTE..");
        // No queued answer may be left over, so each case that queued one must also have been
        // asked.
        EXPECT_EQ(station.messages().pendingAnswers(), 0u);
        // The coverage row is erased so the next case's coverage() call can add the same code
        // again.
        auto& f = file(rec::Mutuales());
        ASSERT_EQ(f.get(rec::Mutuales().KeyCodigoMutual), 0);
        ASSERT_EQ(f.erase(), 0);
    }
}

// Cancel or a closed box (0) on the option question stops before refresh and before
// WINSINOBSERVACIONES. This holds for type 3 coverage 60 and for type 10 coverages 54 and 7301.
TEST_F(OriginalRun, ACancelledOrClosedOptionQuestionStopsTheRun) {
    for (int answer : {int(rt::ButtonCancel), 0}) {
        for (int code : {60, 54, 7301}) {
            coverage(code, code == 60 ? 3 : 10);
            vars.coverage = code;
            windows.calls.clear();
            question(answer);
            factura::runOriginal(context);
            EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "refresh"), 0) << code;
            EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "WINSINOBSERVACIONES"), 0) << code;
            auto& f = file(rec::Mutuales());
            ASSERT_EQ(f.get(rec::Mutuales().KeyCodigoMutual), 0);
            ASSERT_EQ(f.erase(), 0);
        }
    }
}

TEST_F(OriginalRun, AnEngineNotBuiltYetEndsWithWarningSix) {
    // An empty registry leaves the default set-up's engine, FACTURATIPO3MYT, unresolved. The run
    // ends with the undefined-procedure text after INFOBAJA only.
    factura::EngineRegistry none;
    factura::RunContext bare{vars, windows, none, context.today};
    factura::runOriginal(bare);
    EXPECT_EQ(texts().back(), "El procedimiento FACTURATIPO3MYT no ha sido definido.");
    EXPECT_EQ(windows.calls, Calls{"INFOBAJA"});
}

// The run billed through the frame, to its end.
TEST_F(OriginalRun, ABilledInvoiceEndsWithTheReminderToNumberIt) {
    factura::EngineRegistry real;
    // These engines return real lines, so the run writes one header and ends with WINCOMPGENERADO
    // and the reminder.
    real.addEngine("FACTURATIPO3MYT", [] {
        return std::make_unique<testing_support::LinesEngine>(std::vector<testing_support::TestLine>{{1001, "10.50"}});
    });
    real.addEngine("FACTURATIPO4", [] {
        return std::make_unique<testing_support::LinesEngine>(std::vector<testing_support::TestLine>{{1001, "7"}});
    });
    factura::RunContext billing{vars, windows, real, context.today};
    factura::runOriginal(billing);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(texts(), (Calls{"SE FACTURARÁ PRESENTACIÓN ORIGINAL", "NO OLVIDE NUMERAR EL COMPROBANTE.."}));
    EXPECT_EQ(windows.calls, (Calls{"INFOBAJA", "WINCOMPGENERADO", "refresh", "releeSeleccion"}));

    // Numbered, so that the next one is the centre's only unnumbered invoice.
    ASSERT_TRUE(readHeader(121));
    // Invoice 121 (centre 12, counter 1) is given a voucher number, so it no longer counts as
    // unnumbered.
    file(rec::FactCab()).rec().set(rec::FactCab().NROCOMPROBANTE, "000100000001");
    ASSERT_EQ(file(rec::FactCab()).put(), 0);
    // Coverage 5702 is billed as type 4 through FACTURATIPO4. A second header is written, but
    // facturaGenerada stays 0 and the last text is the presentation notice, not the reminder.
    coverage(5702, 4);
    vars.coverage = 5702;
    factura::runOriginal(billing);
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(vars.facturaGenerada, 0) << "5702 is numbered apart";
    EXPECT_EQ(texts().back(), "SE FACTURARÁ PRESENTACIÓN ORIGINAL");
}

TEST_F(OriginalRun, AScratchListLockedElsewhereEndsTheWindowAfterFiveWaits) {
    scratchRow();
    // A second Storage on the same folder holds the PacUnicos lock. The run gives up by throwing
    // EndWindow with kLockedTables, and the scratch row is left in place.
    rt::Storage other(station.folder());
    auto& theirs = other.file(rec::PacUnicos());
    ASSERT_EQ(theirs.open(), 0);
    ASSERT_EQ(theirs.lock(), 0);
    EXPECT_THROW(factura::runOriginal(context), rt::EndWindow);
    EXPECT_EQ(texts().back(), factura::kLockedTables);
    EXPECT_EQ(scratchRows(), 1);
    theirs.unlock();
}

}  // namespace
