// The run frame around an engine: numbering, the header it builds and when it writes it,
// the count and the exact total, and the rollback and window end of every failure.
#include "factura/run/run_frame.h"

#include <gtest/gtest.h>

#include "factura/run/engines.h"
#include "factura/run/run_routines.h"
#include "run_fixture.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/window/end_window.h"

namespace {

using testing_support::LinesEngine;
using testing_support::TestLine;

// Bills LinesEngine lines through a fresh RunFrame over the fixture's vars; vars keep what earlier
// bills changed.
class Frame : public testing_support::RunFolder {
protected:
    const rec::FactCabFile& FAC = rec::FactCab();

    void bill(std::vector<TestLine> lines, factura::EngineSpec spec = factura::EngineSpec::original("TESTENGINE")) {
        LinesEngine engine(std::move(lines), std::move(spec));
        factura::RunFrame(vars).run(engine);
    }
    // A run that must end the window: the exception it leaves through.
    template <class Exception = rt::EndWindow>
    void billEnds(std::vector<TestLine> lines) {
        // The run must leave through this exception and must not leave a transaction open.
        EXPECT_THROW(bill(std::move(lines)), Exception);
        EXPECT_FALSE(station.storage().inTransaction());
    }
    // FactCab's buffer, which readHeader fills.
    rt::Record& head() { return file(FAC).rec(); }
};

// With no counter row, the run creates it at 1. The header code reads as centre 12 followed by
// counter 1, giving 121.
TEST_F(Frame, AnEmptyFolderGetsTheInvoiceCounterRowAndTheFirstCode) {
    bill({{1001, "100.00"}});
    EXPECT_EQ(counterValue(), 1);
    ASSERT_TRUE(readHeader(121));
    EXPECT_EQ(head().getLong(FAC.NUMERO), 1);
}

// Counter 3455 advances to 3456, so the code is 12 followed by 3456. ACTUALIZACION takes 1550, the
// last update row, not the largest. The total is 0.10 + 0.20 + 1234.57 = 1234.87 exactly.
// Affiliate 1001 has two lines but counts once, giving 2 affiliates and 2 scratch rows.
// vars.period moves from the 15th to the 1st.
TEST_F(Frame, TheHeaderHoldsTheRunAndTheExactSumOfItsLines) {
    counter(3455);
    update(1490);
    update(1600);
    update(1550);
    bill({{1001, "0.10"}, {1001, "0.20"}, {1002, "1234.57"}});
    ASSERT_TRUE(readHeader(123456));
    EXPECT_EQ(head().getLong(FAC.NUMERO), 3456);
    EXPECT_EQ(head().getLong(FAC.CENTRO), 12);
    EXPECT_EQ(head().getLong(FAC.COBERTURA), 27);
    EXPECT_EQ(head().getLong(FAC.PERIODO), rt::date(2024, 11, 1));
    EXPECT_EQ(head().getLong(FAC.TIPOFACTURACION), 3);
    EXPECT_EQ(head().getLong(FAC.PRESENTACION), 1);
    for (rt::Fld f : {FAC.GENERADA, FAC.ESTADO, FAC.ENVIADO}) EXPECT_EQ(head().getLong(f), 1);
    EXPECT_EQ(head().getLong(FAC.FECHA), 0);
    EXPECT_EQ(head().getReal(FAC.ACTUALIZACION), 1550) << "the last update in file order";
    EXPECT_EQ(head().getDecimal(FAC.TOTALCAPITAS), rt::Decimal(2)) << "a patient with two lines counts once";
    EXPECT_EQ(head().getReal(FAC.TOTAL), 1234.87);
    EXPECT_EQ(head().getString(FAC.CONCEPTO), "Periodo 11/2024 - 2 Afiliados");
    EXPECT_EQ(vars.facturaGenerada, 1);
    EXPECT_EQ(vars.period, rt::date(2024, 11, 1));
    EXPECT_EQ(scratchRows(), 2);
    EXPECT_EQ(texts(), std::vector<std::string>{"PROCESO FINALIZADO"});
}

// A complement engine takes its presentation from vars.presentacion instead of the 1 an original
// engine got above.
TEST_F(Frame, AComplementTakesItsPresentationFromTheRun) {
    vars.presentacion = 4;
    bill({{1001, "10"}}, factura::EngineSpec::complementOf("TESTCOMPLEMENT"));
    ASSERT_TRUE(readHeader(121));
    EXPECT_EQ(head().getLong(FAC.PRESENTACION), 4);
    EXPECT_EQ(head().getReal(FAC.ACTUALIZACION), 0) << "no update logged";
}

// The month is two digits, and the word is singular only for a count of 1.
TEST(InvoiceConcept, CountAndPatientWord) {
    const struct {
        long period;
        int count;
        const char* text;
    } cases[] = {
        {rt::date(2024, 11, 1), 12, "Periodo 11/2024 - 12 Afiliados"},
        {rt::date(2024, 11, 1), 2, "Periodo 11/2024 - 2 Afiliados"},
        {rt::date(2025, 1, 1), 1, "Periodo 01/2025 - 1 Afiliado"},
    };
    for (const auto& c : cases) EXPECT_EQ(factura::invoiceConcept(c.period, c.count), c.text);
}

// Even with nobody to bill, the counter advances 7 to 8 and stays committed. A leftover
// facturaGenerada is reset, and no header is written.
TEST_F(Frame, NobodyToBillCommitsTheCounterAndWritesNoHeader) {
    counter(7);
    vars.facturaGenerada = 1;  // from an earlier run of the window
    bill({});
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(counterValue(), 8);
    EXPECT_EQ(vars.facturaGenerada, 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
}

// The run's code would be 12 followed by 3456, which is 123456, the code already held by a
// centre-1 header. The run ends, keeps the counter at 3455, writes nothing and beeps once.
TEST_F(Frame, ACodeThatBelongsToAnotherHeaderIsRefusedAndNothingIsWritten) {
    counter(3455);
    ASSERT_EQ(header(123456, 1, 30, 0, "0001-1"), 0);  // centre 1, counter 23456
    billEnds({{1001, "10"}});
    EXPECT_EQ(counterValue(), 3455);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(linesOnDisk(), 0);
    EXPECT_EQ(scratchRows(), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "El código de factura 123456 ya pertenece a otra factura|EL PROCESO SE ABORTARÁ"});
    EXPECT_EQ(station.messages().beeps(), 1);
}

// Each case fails the nth write to one file with AccessDenied. With FacCue at 2, the first line is
// written before the second fails, yet every file and the counter are rolled back. The PacUnicos
// case shows no message but still beeps.
TEST_F(Frame, AFailedWriteRollsTheRunBackAndEndsTheWindow) {
    const struct {
        const char* file;
        int nth;
        std::string message;
    } cases[] = {
        {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...5"},
        {"FacCue", 2, "Error al intentar actualizar Factura Cuerpo ...5"},
        {"PacUnicos", 1, ""},
        {"Numerador", 1, "Error al Actualizar Numerador de Facturas  ... 5"},
    };
    counter(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Messages and beeps accumulate across cases, so each case checks only its own increase.
        const auto shownBefore = station.messages().shown().size();
        const int beepsBefore = station.messages().beeps();
        // The fault stays until clearFaults at the end of the case, so each case starts without
        // the previous one's.
        station.storage().failWrite(c.file, c.nth, rt::AccessDenied);
        try {
            bill({{1001, "10"}, {1002, "20"}});
            ADD_FAILURE() << "the run went on";
        } catch (const rt::RunFailure& failure) {
            EXPECT_EQ(failure.error().code, rt::AccessDenied);
        }
        EXPECT_FALSE(station.storage().inTransaction());
        EXPECT_EQ(counterValue(), 40);
        EXPECT_EQ(headers(), 0);
        EXPECT_EQ(linesOnDisk(), 0);
        EXPECT_EQ(scratchRows(), 0);
        const auto& shown = station.messages().shown();
        ASSERT_EQ(shown.size() - shownBefore, c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(shown.back().text, c.message);
        }
        EXPECT_EQ(station.messages().beeps() - beepsBefore, 1);
        station.storage().clearFaults();
    }
}

// Coverage 99 is not in the folder, so the run ends before the counter row exists and, unlike
// failed writes, without a beep.
TEST_F(Frame, AMissingCoverageEndsTheRunWithoutABeep) {
    vars.coverage = 99;
    billEnds({{1001, "10"}});
    EXPECT_EQ(counterValue(), std::nullopt);
    EXPECT_EQ(texts(), std::vector<std::string>{"ERROR AL LOCALIZAR COBERTURA .... EL PROCESO ABORTARÁ."});
    EXPECT_EQ(station.messages().beeps(), 0);
}

// A second Storage on the same folder locks FacCue, so the run's transaction can't start and the
// counter row is never created.
TEST_F(Frame, ATransactionThatWaitsInVainShowsTheEnginesLogInMessage) {
    rt::Storage other(station.folder());  // another station holds the lines
    auto& theirs = other.file(rec::FacCue());
    ASSERT_EQ(theirs.open(), 0);
    ASSERT_EQ(theirs.lock(), 0);
    billEnds({{1001, "10"}});
    EXPECT_EQ(texts(), std::vector<std::string>{"Error al intentar loguear tablas para facturar...32"});
    EXPECT_EQ(counterValue(), std::nullopt);
    theirs.unlock();
}

// The frame's own routines for what an engine bills beyond its lines.
class FrameRoutines : public testing_support::RunFolder {};

// In this folder NUMERADORCOBERTURA gives 1. setCount(31) replaces the count of the single fund
// line, so the concept says 31 Afiliados. closeHeader's VALORCAPITA is what lands on disk.
TEST_F(FrameRoutines, TheEngineCountsAFundAndTakesTheCoverageNumber) {
    struct FundEngine : factura::Engine {
        factura::EngineSpec s = factura::EngineSpec::complementOf("FONDO");
        long taken = 0;
        const factura::EngineSpec& spec() const override { return s; }
        void billPatients(factura::RunFrame& frame) override {
            taken = frame.NUMERADORCOBERTURA();
            frame.lines().rec().clear();
            frame.lines().rec().set(rec::FacCue().NOMBRE, "ZZ**FONDO AMBULANCIA**ZZ");
            frame.writeLine(rt::Decimal(500), "Error al intentar actualizar Factura Cuerpo ...", factura::LineOf::Fund);
            frame.setCount(31);
        }
        void closeHeader(factura::RunFrame& frame) override {
            frame.header().rec().set(rec::FactCab().VALORCAPITA, rt::Decimal(5));
        }
    } engine;
    factura::RunFrame(vars).run(engine);
    EXPECT_EQ(engine.taken, 1);
    ASSERT_TRUE(readHeader(121));
    EXPECT_EQ(file(rec::FactCab()).rec().getString(rec::FactCab().CONCEPTO), "Periodo 11/2024 - 31 Afiliados");
    EXPECT_EQ(file(rec::FactCab()).rec().getDecimal(rec::FactCab().VALORCAPITA), rt::Decimal(5));
}

// With the error clear, ERRORTRANSACCION leaves the transaction open. With AccessDenied set, it
// rolls back, beeps once and throws RunFailure.
TEST_F(FrameRoutines, ErrortransaccionRollsBackOnlyWhenTheErrorIsSet) {
    rt::UnitOfWork unit;
    ASSERT_EQ(unit.start(1, {&file(rec::PacUnicos())}), 0);
    rt::clearError();
    factura::ERRORTRANSACCION();  // nothing to do
    EXPECT_TRUE(station.storage().inTransaction());
    rt::setError(rt::AccessDenied);
    EXPECT_THROW(factura::ERRORTRANSACCION(), rt::RunFailure);
    EXPECT_FALSE(station.storage().inTransaction());
    EXPECT_EQ(station.messages().beeps(), 1);
}

// Three scratch rows are removed, and the error code stays 0 afterwards.
TEST_F(FrameRoutines, BorrapacunicosEmptiesTheScratchList) {
    auto& f = file(rec::PacUnicos());
    for (int i = 1; i <= 3; ++i) {
        f.rec().clear();
        f.rec().set(rec::PacUnicos().TIPO, 1);
        f.rec().set(rec::PacUnicos().NROAFILIADO, rt::Decimal(i));
        ASSERT_EQ(f.add(), 0);
    }
    factura::BORRAPACUNICOS();
    EXPECT_EQ(scratchRows(), 0);
    EXPECT_EQ(rt::errorCode(), 0);
}

}  // namespace
