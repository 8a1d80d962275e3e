/*
 * Records each message as a real box would have shown it: the buttons offered, the default used,
 * the captions in force, and any beep since the last message. It then answers from the queued
 * script and checks each answer against the buttons offered.
 */
#include "runtime/messages/scripted_messages.h"

#include <stdexcept>
#include <string>

namespace rt {

const RecordedMessage& ScriptedMessages::last() const {
    if (shown_.empty()) throw std::logic_error("no message was shown");
    return shown_.back();
}

int ScriptedMessages::message(std::string_view text, std::string_view title, Icon icon, int buttons,
                              int defaultButton) {
    RecordedMessage m;
    m.title = std::string(title);
    m.text = std::string(text);
    m.icon = icon;
    for (int b : offeredButtons(buttons)) m.buttons |= b;
    m.defaultButton = effectiveDefaultButton(buttons, defaultButton);
    m.captions = buttonCaptions();
    m.beeped = beepPending_;
    beepPending_ = false;
    shown_.push_back(m);

    if (answers_.empty()) return m.defaultButton;
    int answer = answers_.front();
    answers_.pop_front();
    // One bit only: 6 (Yes and No together) fails, 4 with Yes and No offered passes, and 0 always
    // passes.
    bool single = answer > 0 && (answer & (answer - 1)) == 0;
    if (answer != 0 && !(single && (answer & m.buttons)))
        throw std::logic_error("scripted answer " + std::to_string(answer) + " is not offered by \"" + m.text + "\"");
    return answer;
}

void ScriptedMessages::beep() {
    ++beeps_;
    beepPending_ = true;
}

}  // namespace rt
