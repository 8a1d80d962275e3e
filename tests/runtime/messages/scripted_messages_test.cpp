/*
 * Tests the scripted message service. While a ScopedMessageService installs it, each rt::message
 * call is recorded with the button captions then in force and with whether a beep came before it.
 * Answers are taken from a queue filled by answer(), and once the queue is empty the message's
 * default button is returned. Button captions are process-wide state, so the fixture resets them
 * before and after each test. The scoped service puts back whatever service was installed before
 * it. With no service installed, a message throws std::logic_error.
 */
#include "runtime/messages/scripted_messages.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Scripted : public ::testing::Test {
protected:
    // Captions are global, so a changed set must not leak into the next test; resetting in
    // TearDown as well covers a test that stops midway.
    void SetUp() override { rt::setButtonCaptions(rt::kDefaultButtonCaptions); }
    void TearDown() override { rt::setButtonCaptions(rt::kDefaultButtonCaptions); }
    rt::ScriptedMessages script;
};

TEST_F(Scripted, RecordsEveryMessageWithTheCaptionsAndBeepBeforeIt) {
    rt::ScopedMessageService use(script);
    rt::beep();
    // Empty fields keep their default caption, so only the second caption is replaced in what the
    // first message records.
    rt::setButtonCaptions(",Si,,,,,,");
    rt::message("Desea Continuar ?|Linea 2", "ATENCIÓN !!", rt::Icon::Exclamation, rt::ButtonYes + rt::ButtonNo,
                rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    rt::message("Listo");

    ASSERT_EQ(script.shown().size(), 2u);
    const auto& q = script.shown()[0];
    EXPECT_EQ(q.title, "ATENCIÓN !!");
    EXPECT_EQ(q.text, "Desea Continuar ?|Linea 2");
    EXPECT_EQ(q.icon, rt::Icon::Exclamation);
    EXPECT_EQ(q.buttons, rt::ButtonYes + rt::ButtonNo);
    EXPECT_EQ(q.defaultButton, rt::ButtonYes);
    EXPECT_EQ(q.captions, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
    EXPECT_TRUE(q.beeped);

    // The second message passes only text, so title, icon and buttons take their defaults. The
    // beep was already used by the first message, while beeps() still counts it once.
    const auto& plain = script.last();
    EXPECT_EQ(plain.title, "");
    EXPECT_EQ(plain.icon, rt::Icon::None);
    EXPECT_EQ(plain.buttons, rt::ButtonOk);
    EXPECT_EQ(plain.captions, rt::kDefaultButtonCaptions);
    EXPECT_FALSE(plain.beeped) << "one beep belongs to one message";
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(Scripted, AnswersFromTheQueueThenWithTheDefault) {
    rt::ScopedMessageService use(script);
    script.answer(16);
    script.answer(0);  // closed without a button
    // The options are the sum of four button values. The queued 16 and 0 come back in order, then
    // the empty queue yields the default 8.
    const int options = 8 + 16 + 32 + 64;
    EXPECT_EQ(rt::message("?", "", rt::Icon::Exclamation, options, 8), 16);
    EXPECT_EQ(rt::message("?", "", rt::Icon::Exclamation, options, 8), 0);
    EXPECT_EQ(rt::message("?", "", rt::Icon::Exclamation, options, 8), 8);
    // With a default of 0 and OK among the offered buttons, the answer is ButtonOk. Both queued
    // answers were used up by the earlier calls.
    EXPECT_EQ(rt::message("?", "", rt::Icon::Question, rt::ButtonOk + rt::ButtonCancel, 0), rt::ButtonOk);
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST_F(Scripted, RefusesAnAnswerTheMessageDoesNotOffer) {
    rt::ScopedMessageService use(script);
    // Each queued answer is a button the message does not offer, two buttons at once, or a
    // negative value, and each must make the message throw.
    for (int wrong : {int(rt::ButtonYes), rt::ButtonOk + rt::ButtonCancel, -1}) {
        script.answer(wrong);
        EXPECT_THROW(rt::message("?", "", rt::Icon::None, rt::ButtonOk + rt::ButtonCancel, 0), std::logic_error)
            << wrong;
    }
}

TEST_F(Scripted, ScopedServiceRestoresThePreviousOne) {
    rt::ScriptedMessages outer;
    // setMessageService returns the service it replaces, so the test can put it back at the end.
    rt::MessageService* before = rt::setMessageService(&outer);
    {
        rt::ScopedMessageService use(script);
        rt::message("dentro");
        rt::yieldOnce();
    }
    rt::message("fuera");
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.yields(), 1);
    EXPECT_EQ(outer.last().text, "fuera");
    // With no service installed, any message throws.
    rt::setMessageService(nullptr);
    EXPECT_THROW(rt::message("nadie"), std::logic_error);
    rt::setMessageService(before);
}

TEST(DisplayText, BarsBecomeLineBreaks) {
    // Each '|' becomes one newline, so '||' gives an empty line.
    EXPECT_EQ(rt::displayText("Ud. desea:||OPCIÓN I|fin"), "Ud. desea:\n\nOPCIÓN I\nfin");
    EXPECT_EQ(rt::displayText("sin cortes"), "sin cortes");
}

}  // namespace
