#pragma once
// Checks of the messages a scripted answerer recorded.
#include <gtest/gtest.h>

#include <string_view>

#include "runtime/messages/buttons.h"
#include "runtime/messages/scripted_messages.h"

namespace testing_support {

// A question with the buttons Yes and No, Yes the default, asked after the exclamation
// beep under `captions`, with the default captions in force again after it.
inline void expectYesNoQuestion(const rt::RecordedMessage& m, std::string_view text, std::string_view title,
                                rt::Icon icon, std::string_view captions) {
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, title);
    EXPECT_EQ(m.icon, icon);
    EXPECT_EQ(m.buttons, rt::ButtonYes | rt::ButtonNo);
    EXPECT_EQ(m.defaultButton, rt::ButtonYes);
    EXPECT_EQ(m.captions, captions);
    EXPECT_TRUE(m.beeped);
    EXPECT_EQ(rt::buttonCaptions(), rt::kDefaultButtonCaptions);
}

}  // namespace testing_support
