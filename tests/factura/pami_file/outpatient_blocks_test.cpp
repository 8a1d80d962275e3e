// The outpatient blocks by the line's OP situation: every block complete (its head, its
// practice lines, its closing title), the block's date within the billed month's real
// length, and a patient's transports once in the invoice.
#include <gtest/gtest.h>

#include <algorithm>

#include "factura/pami_file/emulauno.h"
#include "pami_folder.h"
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "runtime/values/date.h"

namespace {

using namespace pami_testing;
using factura::pami_file::Emulated;
using Lines = std::vector<std::string>;

// Short names for the layouts of invoice lines, patients, indicated practices and ProvLab.
const auto& FAC1 = rec::FacCue();
const auto& PAC = rec::Pacientes();
const auto& PRA = rec::PractIndicadasOP();
const auto& PAM5 = rec::ProvLab();

// The affiliate number of the patient each test bills.
constexpr long long kPerez = 15002345678901;

class OutpatientBlocks : public PamiFolder {
protected:
    // The lines under the PRESTACIONES title, each practice line cut to its code, date,
    // quantity and OP number, each outpatient line to its date.
    Lines services() {
        // fileLines gives the written file line by line. Reading starts after the PRESTACIONES
        // title, and output without that title gives an empty list.
        const Lines all = fileLines();
        auto at = std::find(all.begin(), all.end(), "PRESTACIONES");
        Lines out;
        if (at == all.end()) return out;
        for (++at; at != all.end(); ++at) {
            const std::string& l = *at;
            if (l.rfind(";;;0;1;Y84.1", 0) == 0) continue;  // the diagnosis line, the same in every block
            // ";;;0;1;" is 7 characters, so a practice line keeps everything after that prefix; an
            // outpatient line keeps the 10 characters from position 35, its date.
            if (l.rfind(";;;0;1;", 0) == 0)
                out.push_back("practice " + l.substr(7, l.size() - 7));
            else if (l.rfind("30-99999999-7;", 0) == 0)
                out.push_back("outpatient " + l.substr(35, 10));
            else if (l != "REL_DIAGNOSTICOSXAMBULATORIO" && l != "REL_PRACTICASREALIZADASXAMBULATORIO")
                out.push_back(l);
        }
        return out;
    }
    // The patient, a type-0 line with the given tweak, and a report: the permanent patient most
    // tests start from.
    void permanent(const Tweak& lineTweak = {}) {
        patient(kPerez, "PEREZ, JUAN");
        line(kPerez, "PEREZ, JUAN", 0, lineTweak);
        report(kPerez);
    }
    // Sets OP situation s on every invoice line already written, walking the file in order and
    // putting each record back.
    void situation(int s) {
        auto& f = file(FAC1);
        f.rec().clear();
        f.setOrder();
        while (f.next() == 0) {
            f.rec().set(FAC1.SITUACIONOP, s);
            ASSERT_EQ(f.put(), 0);
        }
    }
    // The four lab practices each module block carries, each with the block's date and OP.
    static Lines lab(const char* date, const char* op) {
        Lines l;
        for (const char* code : {"270302", "270304", "270307", "270309"})
            l.push_back(std::string("practice ") + code + ";" + date + " 00:00;1;2;" + op);
        return l;
    }
};

// Takes a by value, so a + b returns a new list with b appended.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(OutpatientBlocks, EachModuleOrderOfALineGetsItsOwnCompleteBlockAndTheTransportsOnce) {
    permanent();
    // A second line, of type 3 with 12 sessions, which carries the patient's transports.
    line(kPerez, "PEREZ, JUAN", 3, [](rt::Record& r) {
        r.set(FAC1.CLAVE, "10");
        r.set(FAC1.SESIONES, 12);
    });
    order(kPerez, {1001, {PRA.MODULOTIPO1}});
    order(kPerez, {1002, {PRA.MODULOTIPO2}});
    // Three practices that close each module block, each followed by the block's OP.
    const Lines signs = {"practice 270313;31/03/2024 00:00;1;2;", "practice 270315;31/03/2024 00:00;1;2;",
                         "practice 270317;31/03/2024 00:00;1;2;"};
    // Builds the expected block for one OP. Only a block given transport gets the 270222 line, so
    // the transports are billed once in the invoice.
    auto block = [&](const char* op, bool transport) {
        Lines b = {"AMBULATORIO", "outpatient 31/03/2024", std::string("practice 270204;31/03/2024 00:00;12;2;") + op,
                   std::string("practice 270208;31/03/2024 00:00;1;2;") + op};
        if (transport) b.push_back(std::string("practice 270222;31/03/2024 00:00;240;2;") + op);
        b = b + lab("31/03/2024", op);
        for (const std::string& s : signs) b.push_back(s + op);
        b.push_back("FIN AMBULATORIO");
        return b;
    };
    // Situations 0 and 1 must give the same two blocks.
    for (int s : {0, 1}) {
        SCOPED_TRACE(s);
        situation(s);
        const auto result = run();
        // texts() must stay empty, and the run must end Done with two emulated OPs.
        EXPECT_EQ(texts(), Lines{});
        EXPECT_EQ(result.outcome, Emulated::Done);
        EXPECT_EQ(result.emulatedOps, 2);
        EXPECT_EQ(services(), block("1001", true) + block("1002", false));
    }
}

TEST_F(OutpatientBlocks, TheBlockIsDatedOnTheLastDayOfTheMonthOrTheLastDialysis) {
    patient(kPerez, "PEREZ, JUAN");
    order(kPerez, {1001, {PRA.MODULOTIPO1}});
    // Each case holds the billed month, the line's last dialysis date (0 for none) and the date
    // the block must carry.
    const struct {
        long period;
        long lastDialysis;
        const char* date;
    } cases[] = {
        {rt::date(2024, 2, 1), 0, "29/02/2024"},                     // a leap February
        {rt::date(2023, 2, 1), 0, "28/02/2023"},
        {rt::date(2024, 4, 1), 0, "30/04/2024"},
        {rt::date(2024, 3, 1), rt::date(2024, 3, 12), "12/03/2024"},  // left the centre that month
        {rt::date(2024, 3, 1), rt::date(2023, 3, 12), "31/03/2024"},  // the same month of another year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        period = c.period;
        // Every invoice line and ProvLab record is erased before each case, so only this case's
        // line and report are read.
        file(FAC1).rec().clear();
        for (auto& f : {&file(FAC1), &file(PAM5)}) {
            f->setOrder();
            while (f->next() == 0) ASSERT_EQ(f->erase(), 0);
        }
        line(kPerez, "PEREZ, JUAN", 0, [&](rt::Record& r) { r.set(FAC1.FECHAULTIMADIALISIS, c.lastDialysis); });
        report(kPerez);
        ASSERT_EQ(run().outcome, Emulated::Done) << ::testing::PrintToString(texts());
        const Lines s = services();
        ASSERT_GE(s.size(), 3u);
        // s[1] is the block's own date and s[2] its first module practice, which must carry the
        // same date.
        EXPECT_EQ(s[1], std::string("outpatient ") + c.date);
        EXPECT_EQ(s[2], std::string("practice 270204;") + c.date + " 00:00;12;2;1001");
    }
}

TEST_F(OutpatientBlocks, AdmissionPracticeOfTheMonthReplacesTheIncentive) {
    // Admitted on 4 March 2024, inside the billed month.
    patient(kPerez, "PEREZ, JUAN", [&](rt::Record& r) { r.set(PAC.FECHAINGRESO, rt::date(2024, 3, 4)); });
    line(kPerez, "PEREZ, JUAN", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 2); });
    report(kPerez);
    order(kPerez, {1001, {PRA.MODULOTIPO1}});
    order(kPerez, {1002, {PRA.PRACTICAINGRESO2}});  // lends its practice to the module order
    ASSERT_EQ(run().outcome, Emulated::Done) << ::testing::PrintToString(texts());
    const Lines s = services();
    // A plain block has 270208 at s[3]; here that place holds 270211 with OP 1002, the order that
    // lent it.
    EXPECT_EQ(s[3], "practice 270211;31/03/2024 00:00;1;2;1002");
    // The order that lent it gets no block of its own.
    EXPECT_EQ(std::count(s.begin(), s.end(), "AMBULATORIO"), 1);
}

TEST_F(OutpatientBlocks, AnOrderWithoutPracticeLinesOpensNoBlock) {
    // Under the admission writer an order with its admission practice alone would have had a
    // head with nothing under it.
    permanent([](rt::Record& r) { r.set(FAC1.SITUACIONOP, 3); });
    // An admission order of January 2023 and a transit order; under situation 3 neither of them
    // may write a block.
    order(kPerez, {1001, {PRA.PRACTICAINGRESO1}, {}, rt::date(2023, 1, 10)});
    order(kPerez, {1002, {PRA.TRANSITO}, {}, 0, rt::date(2024, 3, 20), 8});
    ASSERT_EQ(run().outcome, Emulated::Done) << ::testing::PrintToString(texts());
    EXPECT_EQ(services(), Lines{});
}

TEST_F(OutpatientBlocks, ATransitOrderWritesItsOwnBlockOnItsExpiry) {
    patient(kPerez, "PEREZ, JUAN", [](rt::Record& r) { r.set(PAC.TIPOPACIENTE, 2); });
    line(kPerez, "PEREZ, JUAN");
    order(kPerez, {1003, {PRA.TRANSITO}, {}, 0, rt::date(2024, 3, 20), 8});
    const auto result = run();
    ASSERT_EQ(result.outcome, Emulated::Done) << ::testing::PrintToString(texts());
    EXPECT_EQ(result.emulatedOps, 1);
    // The block is dated on the transit order's 20 March, and its practice quantity is the 8 given
    // in the order.
    EXPECT_EQ(services(), (Lines{"AMBULATORIO", "outpatient 20/03/2024", "practice 270340;20/03/2024 00:00;8;2;1003",
                                 "FIN AMBULATORIO"}));
}

TEST_F(OutpatientBlocks, CategoryOrdersWriteABlockPerDateInSlotOrder) {
    patient(kPerez, "PEREZ, JUAN", [](rt::Record& r) { r.set(PAC.TIPOPACIENTE, 3); });
    line(kPerez, "PEREZ, JUAN");
    // Slots 1 and 4 set, 2 and 3 empty.
    order(kPerez, {1004, {PRA.INTERNADOAREACRITICA}, {rt::date(2024, 3, 3), 0, 0, rt::date(2024, 3, 5)}});
    ASSERT_EQ(run().outcome, Emulated::Done) << ::testing::PrintToString(texts());
    // Each set slot gives its own complete block with 960196 on that slot's date, and the empty
    // slots give none.
    EXPECT_EQ(services(), (Lines{"AMBULATORIO", "outpatient 03/03/2024", "practice 960196;03/03/2024 00:00;1;2;1004",
                                 "FIN AMBULATORIO", "AMBULATORIO", "outpatient 05/03/2024",
                                 "practice 960196;05/03/2024 00:00;1;2;1004", "FIN AMBULATORIO"}));
}

}  // namespace
