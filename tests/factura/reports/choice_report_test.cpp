// The report choice window: the coverage's defaults and hidden boxes, what the billing
// window is left to print after each way of closing, and choices that outlive the call.
#include <gtest/gtest.h>

#include "factura/reports/choice_report.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/messages/message_service.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// Each test swaps in scripted messages and zeroes the four global print flags, which outlive any
// window.
class ChoiceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = rt::setMessageService(&messages);
        IMPRIMEANEXOIV = IMPRIMEANEXOV = IMPRIMEANEXOIII = IMPRIMEDECJURPROFE = 0;
    }
    // The previous message service is put back so later tests do not see the scripted one.
    void TearDown() override { rt::setMessageService(previous_); }
    // The flags as four digits, in the order Anexo IV, Anexo V, Anexo III, declaration.
    static std::string flags() {
        return std::to_string(IMPRIMEANEXOIV) + std::to_string(IMPRIMEANEXOV) + std::to_string(IMPRIMEANEXOIII) +
               std::to_string(IMPRIMEDECJURPROFE);
    }
    rt::ScriptedMessages messages;
    rt::MessageService* previous_ = nullptr;
};

TEST_F(ChoiceWindowTest, DefaultsAndHiddenBoxesByCoverage) {
    struct Case {
        long coverage;
        const char* visible;  // IV, V, III, declaration
        const char* flags;    // as the window opens, after a call that ticked the declaration
    };
    // Hidden boxes come out 0 even though III and the declaration were set to 1 first, and a
    // visible declaration keeps the 1 left by the earlier call. 9999 shows all four boxes, yet its
    // III opens at 0, while 5502 opens III at 1.
    const Case cases[] = {
        {5502, "1110", "1110"}, {5501, "1100", "1100"}, {27, "1100", "1100"},   {25, "1101", "1101"},
        {2728, "1101", "1101"}, {2801, "1101", "1101"}, {40, "1101", "1101"},   {7305, "1100", "1100"},
        {7308, "1000", "1000"}, {7315, "1000", "1000"}, {9999, "1111", "1101"},
    };
    for (const Case& c : cases) {
        // Set again on every pass, because the previous window may have cleared them.
        IMPRIMEDECJURPROFE = 1;  // left by an earlier call
        IMPRIMEANEXOIII = 1;
        ChoiceReport w(c.coverage);
        std::string visible;
        for (Choice ch : kChoices) visible += w.visible(ch) ? '1' : '0';
        EXPECT_EQ(visible, c.visible) << c.coverage;
        EXPECT_EQ(flags(), c.flags) << c.coverage << ": a hidden box must hold 0";
    }
}

TEST_F(ChoiceWindowTest, HiddenBoxesCannotBeTicked) {
    ChoiceReport w(7308);
    // Ticking boxes that 7308 hides leaves the flags as the window opened them, with Anexo IV
    // only.
    w.tick(Choice::AnexoV, true);
    w.tick(Choice::Declaracion, true);
    EXPECT_EQ(flags(), "1000");
}

TEST_F(ChoiceWindowTest, PrintNeedsOneTickAndCancelClearsAll) {
    ChoiceReport w(9999);
    // With IV and V unticked and III and the declaration at 0, imprimir refuses and shows
    // kChooseOne exactly once.
    w.tick(Choice::AnexoIV, false);
    w.tick(Choice::AnexoV, false);
    EXPECT_FALSE(w.imprimir()) << "the window stays open";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, kChooseOne);
    w.tick(Choice::Declaracion, true);
    // A single tick is enough to print.
    EXPECT_TRUE(w.imprimir());
    // cancelar zeroes every flag, including the declaration just ticked.
    w.cancelar();
    EXPECT_EQ(flags(), "0000") << "Cancelar prints nothing";
}

TEST_F(ChoiceWindowTest, ADeclarationTickedForOneCoverageShowsForAnotherThatShowsTheBox) {
    { ChoiceReport w(40); }
    ChoiceReport next(2728);
    EXPECT_TRUE(next.ticked(Choice::Declaracion));
    ChoiceReport hidden(5501);
    EXPECT_FALSE(hidden.ticked(Choice::Declaracion)) << "hidden: printed nothing";
}

}  // namespace
}  // namespace reports_test
