// What the frame decides for every engine: how each failure style meets a write failure at
// each step, when the counters are taken, who is counted, what a patient's line starts
// from, what a run hands back, and the hand-overs of the billing window.
#include <gtest/gtest.h>

#include <functional>

#include "factura/run/count_checks.h"
#include "factura/run/engines.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_routines.h"
#include "records/numerador.h"
#include "run_fixture.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"

namespace {

using factura::LineOf;
using factura::OnFailure;
// Record layouts used for field ids: FAC1 is the line file (FacCue), FAC the header file (FactCab)
// and PAC the patients file.
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::FactCabFile& FAC = rec::FactCab();
const rec::PacientesFile& PAC = rec::Pacientes();

// One step of a scripted patient.
enum class Step { Line, QuietLine, FundLine, Flag, RecordOnly, Mark, Restart };

// A line whose failure text says the run aborts, asked without the error number.
const std::string kQuietFailure = "Error al agregar la linea... Abortando";

// The affiliate fills NROAFILIADO and the name "PACIENTE <affiliate>". The default of 12 sessions
// is sound, so only cases that set another count meet the sessions refusal.
struct ScriptedPatient {
    long affiliate;
    std::vector<Step> steps;
    long sessions = 12;
};

// An engine that bills scripted patients: each is put in Pacientes' buffer, started, given
// its steps, and followed by a message that stands for the later messages and questions
// of a run.
class ScriptEngine : public factura::Engine {
public:
    // The spec is the original named "GUION", with only the failure style, the voucher counter and
    // the hand-back overridden. The frame rules tests show a voucher number is taken only when a
    // header is written.
    ScriptEngine(OnFailure style, std::vector<ScriptedPatient> patients, bool voucherCounter = true,
                 factura::HandBack handBack = factura::HandBack::NoticeWhenBilled)
        : patients_(std::move(patients)) {
        spec_ = factura::EngineSpec::original("GUION");
        spec_.onFailure = style;
        spec_.voucherCounter = voucherCounter;
        spec_.handBack = handBack;
    }
    const factura::EngineSpec& spec() const override { return spec_; }
    // Each patient's Pacientes buffer is cleared and refilled before startLine, so the frame reads
    // this patient's affiliate, name and sessions from it. His steps then run in order, and the
    // closing message marks where he ended in the message list.
    void billPatients(factura::RunFrame& frame) override {
        for (const auto& p : patients_) {
            rt::Record& patient = rt::fileOf(PAC).rec();
            patient.clear();
            patient.set(PAC.NROAFILIADO, rt::Decimal(p.affiliate));
            patient.set(PAC.NOMBRE, "PACIENTE " + std::to_string(p.affiliate));
            patient.set(PAC.SESIONES, p.sessions);
            frame.startLine();
            for (Step s : p.steps) {
                switch (s) {
                // Line writes 10 with the frame's default failure text. QuietLine passes
                // kQuietFailure and false, so a failure shows without its error number. FundLine
                // writes 7 as a fund line, which WhoIsCounted shows counts nobody.
                case Step::Line: frame.writeLine(rt::Decimal(10)); break;
                case Step::QuietLine: frame.writeLine(rt::Decimal(10), kQuietFailure, LineOf::Patient, false); break;
                case Step::FundLine: frame.writeLine(rt::Decimal(7), "Error en el fondo ...", LineOf::Fund); break;
                // Flag counts a patient who has no line. RecordOnly records him in the scratch
                // list without counting him, unless his line came first.
                case Step::Flag: frame.AGREGAPACUNICO(); break;
                case Step::RecordOnly: frame.AGREGAPACUNICO2(); break;
                // Mark sets OTROTEXTO1 in the lines buffer. ALinesMarkDoesNotReachTheNextPatient
                // checks that the next patient's line does not carry it.
                case Step::Mark: frame.lines().rec().set(FAC1.OTROTEXTO1, "PA"); break;
                // Restart starts a second line for the same patient, so the sessions check meets
                // him twice.
                case Step::Restart: frame.startLine(); break;
                }
            }
            rt::message("PACIENTE " + std::to_string(p.affiliate));
        }
    }
    // The frame passes the number it took from the coverage counter. The header's NROCOMPROBANTE
    // becomes "5702-" plus that number, for example "5702-1" for the first.
    void voucher(factura::RunFrame& frame, long number) override {
        frame.header().rec().set(FAC.NROCOMPROBANTE, "5702-" + std::to_string(number));
    }

private:
    factura::EngineSpec spec_;
    std::vector<ScriptedPatient> patients_;
};

// FacCue writes 1 and 2 belong to 1001, and writes 3 and 4 to 1002. This is the order the nth
// write failures below aim at.
const std::vector<ScriptedPatient> kTwoPatients = {{1001, {Step::Line, Step::Line}}, {1002, {Step::Line, Step::Line}}};

class FrameRules : public testing_support::RunFolder {
protected:
    FrameRules() { open.take(file(rec::Numerador())); }

    // Runs the engine; false when the run ended the window.
    bool bill(ScriptEngine engine) {
        try {
            factura::RunFrame(vars, &windows).run(engine);
            return true;
        } catch (const rt::EndWindow&) {
            return false;
        }
    }
    // Looks up this coverage's row in Numerador. A nonzero get means no row was found, reported as
    // nullopt, so no voucher number was ever taken.
    std::optional<long long> coverageCounter() {
        const auto& N = rec::Numerador();
        rt::FileCursor c(file(N));
        c.rec().set(N.CODIGO, rec::numerador::coverageRow(vars.coverage));
        if (c.get(N.KeyNumerador) != 0) return std::nullopt;
        return c.rec().getLong(N.NUMERADOR);
    }
    // Each FacCue line is rendered as "NOMBRE|OTROTEXTO1|SESIONES", for example "PACIENTE
    // 1002||12" for an unmarked line with the default 12 sessions.
    std::vector<std::string> lineTexts() {
        std::vector<std::string> out;
        rt::FileCursor c(file(FAC1));
        for (c.setOrder(); c.next() == 0;)
            out.push_back(c.rec().getString(FAC1.NOMBRE) + "|" + c.rec().getString(FAC1.OTROTEXTO1) + "|" +
                          std::to_string(c.rec().getLong(FAC1.SESIONES)));
        return out;
    }
};

// Each case fails the nth write to one file with AccessDenied and lists the messages shown from
// then on. In every style the counter stays at 40, and no coverage row, header, line or scratch
// row is left.
TEST_F(FrameRules, EachStyleMeetsAWriteFailureAtEachStepAndLeavesNothing) {
    const std::string counterFailed = "Error al Actualizar Numerador de Facturas  ... 5";
    const std::string lineFailed = "Error al intentar actualizar Factura Cuerpo ...5";
    const std::string voucherFailed = "Error al Agregar Numerador Automático de Factura Cobertura: 27   ... abortando";
    const std::string headerFailed =
        "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...5";
    // Nobody was billed because the run stopped: it says so, not that there was nobody.
    const std::string stopped = factura::kRunStoppedUnbilled;
    const std::string p1 = "PACIENTE 1001", p2 = "PACIENTE 1002";
    // Numerador's first write is the invoice counter taken at the start, and its second is the
    // voucher counter after both patients. FactCab's first write is the header. A failed second
    // PacUnicos write shows no text of its own.
    const struct {
        OnFailure style;
        const char* file;
        int nth;
        std::vector<std::string> messages;
    } cases[] = {
        // At once: nothing follows the failure.
        {OnFailure::EndAtOnce, "Numerador", 1, {counterFailed}},
        {OnFailure::EndAtOnce, "FacCue", 1, {lineFailed}},
        {OnFailure::EndAtOnce, "FacCue", 3, {p1, lineFailed}},
        {OnFailure::EndAtOnce, "PacUnicos", 2, {p1}},
        {OnFailure::EndAtOnce, "Numerador", 2, {p1, p2, voucherFailed}},
        {OnFailure::EndAtOnce, "FactCab", 1, {p1, p2, headerFailed}},
        // The stop mark: the later messages come, nothing more is written.
        {OnFailure::StopAndGoOn, "Numerador", 1, {counterFailed, p1, p2, stopped}},
        {OnFailure::StopAndGoOn, "FacCue", 1, {lineFailed, p1, p2, stopped}},
        {OnFailure::StopAndGoOn, "FacCue", 3, {p1, lineFailed, p2}},
        {OnFailure::StopAndGoOn, "PacUnicos", 2, {p1, p2}},
        {OnFailure::StopAndGoOn, "Numerador", 2, {p1, p2, voucherFailed}},
        {OnFailure::StopAndGoOn, "FactCab", 1, {p1, p2, headerFailed}},
        // The stop mark and further writes: a second line failure shows again.
        {OnFailure::StopAndKeepWriting, "Numerador", 1, {counterFailed, p1, p2}},
        {OnFailure::StopAndKeepWriting, "FacCue", 1, {lineFailed, p1, p2}},
        {OnFailure::StopAndKeepWriting, "FacCue", 3, {p1, lineFailed, p2}},
        {OnFailure::StopAndKeepWriting, "PacUnicos", 2, {p1, p2}},
        {OnFailure::StopAndKeepWriting, "Numerador", 2, {p1, p2, voucherFailed}},
        {OnFailure::StopAndKeepWriting, "FactCab", 1, {p1, p2, headerFailed}},
    };
    // The counter is set to 40 only once. A case that left anything behind would also break the
    // cases after it.
    counter(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.style)) + " " + c.file + " " + std::to_string(c.nth));
        const auto shownBefore = station.messages().shown().size();
        // The fault is armed for one file's nth write, and clearFaults disarms it before the
        // checks and the next case.
        station.storage().failWrite(c.file, c.nth, rt::AccessDenied);
        EXPECT_FALSE(bill(ScriptEngine(c.style, kTwoPatients)));
        station.storage().clearFaults();
        EXPECT_FALSE(station.storage().inTransaction());
        const auto all = texts();
        // Only messages shown since this case began are compared, because texts() still holds
        // those of earlier cases.
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shownBefore), all.end()), c.messages);
        EXPECT_EQ(counterValue(), 40);
        EXPECT_EQ(coverageCounter(), std::nullopt);
        EXPECT_EQ(headers(), 0);
        EXPECT_EQ(linesOnDisk(), 0);
        EXPECT_EQ(scratchRows(), 0);
    }
}

// The number is left out whatever the style: a run that ends at once shows the text alone too.
TEST_F(FrameRules, ALineFailureAskedWithoutItsNumberShowsTheTextAloneInEveryStyle) {
    // Patient 1001's second line is the quiet one, so it fails as FacCue's second write. EndAtOnce
    // ends there with one beep. The two stop styles beep nothing and let both patient messages
    // follow.
    const std::vector<ScriptedPatient> patients = {{1001, {Step::Line, Step::QuietLine}}, {1002, {Step::Line}}};
    const struct {
        OnFailure style;
        std::vector<std::string> messages;
        int beeps;
    } cases[] = {
        {OnFailure::EndAtOnce, {kQuietFailure}, 1},
        {OnFailure::StopAndGoOn, {kQuietFailure, "PACIENTE 1001", "PACIENTE 1002"}, 0},
        {OnFailure::StopAndKeepWriting, {kQuietFailure, "PACIENTE 1001", "PACIENTE 1002"}, 0},
    };
    counter(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        const auto shownBefore = station.messages().shown().size();
        const int beepsBefore = station.messages().beeps();
        station.storage().failWrite("FacCue", 2, rt::AccessDenied);
        EXPECT_FALSE(bill(ScriptEngine(c.style, patients)));
        station.storage().clearFaults();
        const auto all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shownBefore), all.end()), c.messages);
        EXPECT_EQ(station.messages().beeps() - beepsBefore, c.beeps) << "a failed write ends the window with a beep";
        EXPECT_FALSE(station.storage().inTransaction());
        EXPECT_EQ(counterValue(), 40);
        EXPECT_EQ(linesOnDisk(), 0);
    }
}

// Without its transaction nothing a run wrote could be undone: whatever its style, it ends
// with its log-in message, before any question, patient message or write.
TEST_F(FrameRules, ARunThatCannotStartItsTransactionEndsThereWhateverItsStyle) {
    // The expected text when the run cannot start its transaction. It must be the only message in
    // every style.
    const std::string login = "Error al intentar loguear tablas para facturar...32";
    counter(40);
    rt::Storage other(station.folder());  // another station holds the lines
    auto& theirs = other.file(rec::FacCue());
    // Both the open and the lock must succeed for the other station to hold FacCue; otherwise
    // nothing blocks the transaction.
    ASSERT_EQ(theirs.open(), 0);
    ASSERT_EQ(theirs.lock(), 0);
    for (OnFailure style : {OnFailure::EndAtOnce, OnFailure::StopAndGoOn, OnFailure::StopAndKeepWriting}) {
        SCOPED_TRACE(int(style));
        const auto shownBefore = station.messages().shown().size();
        EXPECT_FALSE(bill(ScriptEngine(style, kTwoPatients)));
        const auto all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(shownBefore), all.end()),
                  std::vector<std::string>{login});
        EXPECT_FALSE(station.storage().inTransaction());
    }
    // The lock is released before the folder is read back. Nothing may be written: the counter
    // stays at 40, with no coverage row, header or scratch row.
    theirs.unlock();
    EXPECT_EQ(counterValue(), 40);
    EXPECT_EQ(coverageCounter(), std::nullopt);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(scratchRows(), 0);
}

// StopAndKeepWriting goes on writing after a failure, so FacCue writes 1 and 3 each fail. Each
// failure shows its text before that patient's message.
TEST_F(FrameRules, TwoLineFailuresUnderFurtherWritesShowTwice) {
    counter(40);
    station.storage().failWrite("FacCue", 1, rt::AccessDenied);
    station.storage().failWrite("FacCue", 3, rt::AccessDenied);
    EXPECT_FALSE(bill(ScriptEngine(OnFailure::StopAndKeepWriting, kTwoPatients)));
    station.storage().clearFaults();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Error al intentar actualizar Factura Cuerpo ...5", "PACIENTE 1001",
                                                 "Error al intentar actualizar Factura Cuerpo ...5", "PACIENTE 1002"}));
    EXPECT_EQ(counterValue(), 40);
}

// Each patient starts two lines, yet his refusal shows once, before his message. 1000 is above 999
// and -1 below 0. The run still ends and the counter stays at 40.
TEST_F(FrameRules, ASessionsCountIsRefusedOncePerPatientHoweverManyLinesHeStarts) {
    counter(40);
    const std::vector<ScriptedPatient> patients = {{1001, {Step::Line, Step::Restart, Step::Line}, 1000},
                                                   {1002, {Step::Line, Step::Restart, Step::Line}, -1}};
    EXPECT_FALSE(bill(ScriptEngine(OnFailure::StopAndKeepWriting, patients)));
    EXPECT_EQ(texts(), (std::vector<std::string>{*factura::sessionsCountRefusal(1000, "PACIENTE 1001"), "PACIENTE 1001",
                                                 *factura::sessionsCountRefusal(-1, "PACIENTE 1002"), "PACIENTE 1002"}));
    EXPECT_EQ(counterValue(), 40);
}

// A patient with no steps bills nobody. The invoice counter still moves from 40 to 41, but with no
// header there is no voucher row.
TEST_F(FrameRules, TheInvoiceCounterIsTakenAtTheStartAndTheVoucherCounterOnlyWithAHeader) {
    counter(40);
    ASSERT_TRUE(bill(ScriptEngine(OnFailure::StopAndGoOn, {{1001, {}}})));
    EXPECT_EQ(texts(), (std::vector<std::string>{"PACIENTE 1001", "SIN AFILIADOS PARA FACTURAR"}));
    EXPECT_EQ(counterValue(), 41) << "row 5 stays taken when nothing is billed";
    EXPECT_EQ(coverageCounter(), std::nullopt) << "no header, no voucher number";
    EXPECT_EQ(headers(), 0);

    // The second run takes the invoice counter to 42 and adds the coverage row at 1. The header
    // under 1242 carries "5702-1".
    ASSERT_TRUE(bill(ScriptEngine(OnFailure::StopAndGoOn, kTwoPatients)));
    EXPECT_EQ(counterValue(), 42);
    EXPECT_EQ(coverageCounter(), 1);
    ASSERT_TRUE(readHeader(1242));
    EXPECT_EQ(file(FAC).rec().getString(FAC.NROCOMPROBANTE), "5702-1");
}

// count is checked against TOTALCAPITAS, scratch against the PacUnicos rows, and lines against the
// FacCue lines this run added. For example, 1001 recorded without a line and then given a line
// later stays at a count of 0.
TEST_F(FrameRules, WhoIsCounted) {
    const struct {
        const char* what;
        std::vector<ScriptedPatient> patients;
        int count;
        long long scratch;
        long long lines;
    } cases[] = {
        {"two lines of one patient count him once", {{1001, {Step::Line, Step::Line}}}, 1, 1, 2},
        {"a fund line counts nobody", {{1001, {Step::FundLine}}}, 0, 0, 1},
        {"a fund line beside a patient's line", {{1001, {Step::Line, Step::FundLine}}}, 1, 1, 2},
        {"a flag counts a patient without a line", {{1001, {Step::Flag}}}, 1, 1, 0},
        {"a patient recorded without a line is not counted",
         {{1001, {Step::RecordOnly}}, {1002, {Step::Line}}},
         1,
         2,
         1},
        {"nor later in the run", {{1001, {Step::RecordOnly}}, {1001, {Step::Line}}}, 0, 1, 1},
        {"recorded after his line he is counted", {{1001, {Step::Line, Step::RecordOnly}}}, 1, 1, 1},
    };
    // Each run's header is read under the next code. The loop then numbers and saves it and
    // empties the scratch list, so every case starts from an empty scratch list.
    long code = 121;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long long linesBefore = linesOnDisk();
        // With the voucher counter off, no coverage row is involved, and only the header, lines
        // and scratch rows vary.
        ASSERT_TRUE(bill(ScriptEngine(OnFailure::EndAtOnce, c.patients, false)));
        EXPECT_EQ(scratchRows(), c.scratch);
        EXPECT_EQ(linesOnDisk() - linesBefore, c.lines);
        ASSERT_TRUE(readHeader(code));
        EXPECT_EQ(file(FAC).rec().getDecimal(FAC.TOTALCAPITAS), rt::Decimal(c.count));
        // The next run's folder, as the window leaves it: this invoice numbered, the
        // scratch list emptied.
        file(FAC).rec().set(FAC.NROCOMPROBANTE, std::to_string(code++));
        ASSERT_EQ(file(FAC).put(), 0);
        factura::BORRAPACUNICOS();
    }
}

// 1001's line carries "PA", while 1002's line, started later, has an empty OTROTEXTO1 and the
// default 12 sessions.
TEST_F(FrameRules, ALinesMarkDoesNotReachTheNextPatient) {
    ASSERT_TRUE(
        bill(ScriptEngine(OnFailure::EndAtOnce, {{1001, {Step::Mark, Step::Line}}, {1002, {Step::Line}}}, false)));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"PACIENTE 1001|PA|12", "PACIENTE 1002||12"}));
}

// Type7Invoice hands the header code back in both codigoFacturaTipo7 and codigoFactura, and the
// billed count in totalPacientesFacturados. It then calls WINFACTURAGENERADO. With the counter at
// 40 the code is 1241.
TEST_F(FrameRules, AType7RunHandsBackItsCodeAndCount) {
    counter(40);
    ASSERT_TRUE(bill(ScriptEngine(OnFailure::StopAndGoOn, kTwoPatients, false, factura::HandBack::Type7Invoice)));
    EXPECT_EQ(vars.codigoFacturaTipo7, 1241);
    EXPECT_EQ(vars.codigoFactura, 1241);
    EXPECT_EQ(vars.totalPacientesFacturados, 2);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"WINFACTURAGENERADO"});
    // Nobody billed: the code is still handed back, the count is 0 and no notice of a header.
    windows.calls.clear();
    // With nobody billed, the next code, 1242, is still handed back and the count is 0.
    ASSERT_TRUE(bill(ScriptEngine(OnFailure::StopAndGoOn, {}, false, factura::HandBack::Type7Invoice)));
    EXPECT_EQ(vars.codigoFacturaTipo7, 1242);
    EXPECT_EQ(vars.totalPacientesFacturados, 0);
}

// Hand-overs are looked up by name and run the engine their procedure names. BILLS empties the
// scratch list first and shows its notice, while STOPS does neither.
TEST_F(FrameRules, HandOversRunTheirProcedureAsAnEngine) {
    factura::EngineRegistry registry;
    registry.addEngine("BILLS", [] {
        return std::make_unique<ScriptEngine>(OnFailure::StopAndGoOn, kTwoPatients, false, factura::HandBack::Notice);
    });
    registry.addEngine("STOPS", [] {
        return std::make_unique<ScriptEngine>(OnFailure::StopAndGoOn,
                                              std::vector<ScriptedPatient>{{1001, {Step::Line}}}, false,
                                              factura::HandBack::Notice);
    });
    factura::HandOver bills;
    bills.procedure = [](const factura::RunVariables&) { return std::string("BILLS"); };
    bills.emptiesScratch = true;
    bills.notice = "FACTURANDO PRESENTACIÓN ORIGINAL...";
    factura::HandOver stops;
    stops.procedure = [](const factura::RunVariables&) { return std::string("STOPS"); };
    registry.addHandOver("EJECUTABILLS", bills);
    registry.addHandOver("EJECUTASTOPS", stops);
    // A scratch row left for 1001. Because BILLS empties the scratch list, only the run's 2 rows
    // remain afterwards, not 3.
    file(rec::PacUnicos()).rec().clear();
    file(rec::PacUnicos()).rec().set(rec::PacUnicos().NROAFILIADO, rt::Decimal(1001));
    ASSERT_EQ(file(rec::PacUnicos()).add(), 0);  // left by an earlier run
    EXPECT_TRUE(registry.run("EJECUTABILLS", vars, &windows));
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scratchRows(), 2);
    // The notice goes to WINFACTURANDO, and HandBack::Notice then calls WINCOMPGENERADO.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"WINFACTURANDO FACTURANDO PRESENTACIÓN ORIGINAL...", "WINCOMPGENERADO"}));
    // STOPS fails on its first line. Its EndWindow reaches the caller, and the header count stays
    // at 1.
    station.storage().failWrite("FacCue", 1, rt::AccessDenied);
    EXPECT_THROW(registry.run("EJECUTASTOPS", vars, &windows), rt::EndWindow);
    station.storage().clearFaults();
    EXPECT_EQ(headers(), 1);
    // Registering a second hand-over under a name already in use throws logic_error.
    EXPECT_THROW(registry.addHandOver("EJECUTABILLS", stops), std::logic_error);
}

// Each hand-over chooses its procedure from the coverage and mismasSesionesOriginal.
// EJECUTACOMPAPROSSMYT, for example, gives COMPAPROSSMYT for coverage 7305 but
// COMPAPROSSMYTREFACTURACION for 52.
TEST_F(FrameRules, TheWindowsHandOversNameTheirProcedures) {
    const struct {
        const char* handOver;
        int coverage;
        int sameSessions;
        const char* procedure;
    } cases[] = {
        {"EJECUTAFACT_TIPO7", 27, 0, "FACT_TIPO7"},
        {"EJECUTACOMP_TIPO7", 2728, 0, "COMP_TIPO7"},
        {"EJECUTAFACT_TIPO2", 30, 0, "FACT_TIPO2"},
        {"EJECUTAFACTMYS_COMP", 5001, 0, "FACTMYS_COMP"},
        {"EJECUTAFACT_TIPO8", 40, 0, "FACT_TIPO8"},
        {"EJECUTACOMP5701", 5701, 0, "COMP5701"},
        {"EJECUTAFACTURAMSPAGUDOS", 5701, 0, "FACTURAMSPAGUDOS"},
        {"EJECUTAFACTURAMSP_AVT_CI", 5701, 0, "FACTURAMSP_AVT_CI"},
        {"EJECUTAFACTURAMSPTRAS", 5701, 0, "FACTURAMSPTRAS"},
        {"EJECUTAFACTAPROSSMYT", 52, 1, "FACTAPROSSMYT"},
        {"EJECUTACOMPAPROSSMYT", 7305, 1, "COMPAPROSSMYT"},
        {"EJECUTACOMPAPROSSMYT", 52, 1, "COMPAPROSSMYTREFACTURACION"},
        {"EJECUTACOMPAPROSSMODULOS", 54, 0, "COMPAPROSSMODULOS"},
        {"EJECUTACOMPAPROSSTRASLADOS", 54, 2, "COMPAPROSSTRASLADOSREFACTURACION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handOver);
        // vars is shared by every case, so both fields are set again each time.
        vars.coverage = c.coverage;
        vars.mismasSesionesOriginal = c.sameSessions;
        const factura::HandOver* h = factura::engines().handOver(c.handOver);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->procedure(vars), c.procedure);
    }
}

}  // namespace
