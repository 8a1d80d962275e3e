// The tips window's logic: topics 1 to 20 in a ring, and switching the tips off.
#include <gtest/gtest.h>

#include "records/actual.h"
#include "records/ayuda.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "shared/files/checkopen.h"
#include "shell/greetings/tips.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class TipsTest : public ShellFixture {
protected:
    TipsTest() {
        // Topics 1, 2, 3, 20 and 21 get records while 4 to 19 have none, so the tests can reach a
        // topic without a record and can also show that 21 lies outside the ring.
        for (long n : {1, 2, 3, 20, 21}) addTopic(n, "TEMA " + std::to_string(n), "Texto " + std::to_string(n));
    }
    // Looks up the PARAMETROS row keyed by CODIGO 1 and the given centre, expects the keyed get to
    // find it (return 0), and gives its MOSTRARTIPS value; OpenFiles keeps the file open only for
    // this call.
    double tipsSwitch(short centre) {
        const auto& P = rec::Parametros();
        auto& file = rt::fileOf(P);
        sh::OpenFiles open{&file};
        rt::FileCursor reader(file);
        reader.rec().set(P.CODIGO, 1.0);
        reader.rec().set(P.CENTRO, centre);
        EXPECT_EQ(reader.get(P.KeyCodigo), 0);
        return reader.rec().getReal(P.MOSTRARTIPS);
    }
};

TEST_F(TipsTest, OpensOnTheDrawnTopicAndPagesInARingOfTwenty) {
    // The draw is passed in as a function, so the opening topic is fixed at 20 rather than random.
    sh::Tips tips([] { return 20L; });
    EXPECT_EQ(tips.heading(), "TEMA 20");
    EXPECT_EQ(tips.text(), "Texto 20");

    tips.next();  // 21 exists but is never shown
    EXPECT_EQ(tips.number(), 1);
    EXPECT_EQ(tips.heading(), "TEMA 1");

    // Twenty steps from topic 1 go once round the ring and come back to 1, so the ring holds
    // exactly 20 topics.
    for (int i = 0; i < 20; ++i) tips.next();
    EXPECT_EQ(tips.number(), 1);
}

TEST_F(TipsTest, TopicWithoutRecordIsBlankAtFirstAndKeepsThePreviousTipAfterwards) {
    // Topic 7 has no record and no tip has been shown before it, so heading and text are both
    // empty.
    sh::Tips blank([] { return 7L; });
    EXPECT_EQ(blank.heading(), "");
    EXPECT_EQ(blank.text(), "");

    sh::Tips tips([] { return 3L; });
    // Stepping from 3 to 4 moves the number, but topic 4 has no record, so topic 3's heading stays
    // on show.
    tips.next();
    EXPECT_EQ(tips.number(), 4);
    EXPECT_EQ(tips.heading(), "TEMA 3");
}

TEST_F(TipsTest, OnlyTheFirst2000CharactersOfTheTextAreShown) {
    // 2500 characters are stored, but text() gives back only the first 2000.
    addTopic(5, "LARGO", std::string(2500, 'x'));
    sh::Tips tips([] { return 5L; });
    EXPECT_EQ(tips.text().size(), 2000u);
}

TEST_F(TipsTest, TickingTheBoxSwitchesTipsOffForEveryCentre) {
    // Centres 1 and 2 both start with tips switched on, the last argument being 1.
    addOptions(1, "", "", 1);
    addOptions(2, "", "", 1);

    // An unticked box, leave(false), writes nothing, so the switch stays at 1.0.
    sh::Tips([] { return 1L; }).leave(false);
    EXPECT_EQ(tipsSwitch(1), 1.0);

    sh::Tips([] { return 1L; }).leave(true);
    EXPECT_EQ(tipsSwitch(1), 0.0);
    EXPECT_EQ(tipsSwitch(2), 0.0);
    // The PARAMETROS file's use count is back at 0 after leave.
    EXPECT_EQ(rt::fileOf(rec::Parametros()).used, 0);
}

TEST_F(TipsTest, RowThatCannotBeWrittenIsReportedAndTheOthersAreStillSwitchedOff) {
    addOptions(1, "", "", 1);
    addOptions(2, "", "", 1);
    // One write to PARAMETROS is made to fail, so centre 1 keeps 1.0 while centre 2 is still
    // switched off.
    storage().failWrite("Parametros", 1, rt::FileSystemError);

    sh::Tips([] { return 1L; }).leave(true);

    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text, "Error al actualizar PARAMETRO...");
    EXPECT_EQ(tipsSwitch(1), 1.0);
    EXPECT_EQ(tipsSwitch(2), 0.0);
}

// 200 draws, each of which must fall within the same 1 to 20 range that the ring pages through.
TEST(TipsDraw, StaysWithinOneToTwenty) {
    for (int i = 0; i < 200; ++i) {
        long n = sh::Tips::randomTopic();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 20);
    }
}

}  // namespace
}  // namespace shell_test
