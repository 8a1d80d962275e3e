#pragma once
// A message service for tests: records every message and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "runtime/messages/message_service.h"

namespace rt {

struct RecordedMessage {
    std::string title;
    std::string text;  // as passed, with its "|"
    Icon icon = Icon::None;
    int buttons = 0;        // the buttons offered (OK when none was named)
    int defaultButton = 0;  // the default the box really had
    std::string captions;   // the captions in force when it was shown
    bool beeped = false;    // an exclamation beep sounded since the previous message
};

class ScriptedMessages : public MessageService {
public:
    // Queues the answer to a later message: a button value, or 0 for a box closed without
    // a button. With the queue empty a message is answered with its default button.
    void answer(int button) { answers_.push_back(button); }

    const std::vector<RecordedMessage>& shown() const { return shown_; }
    const RecordedMessage& last() const;
    int beeps() const { return beeps_; }
    int yields() const { return yields_; }
    std::size_t pendingAnswers() const { return answers_.size(); }

    // Throws std::logic_error when the scripted answer is not one of the offered buttons,
    // since a real user could not have pressed it.
    int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton) override;
    void beep() override;
    void yieldOnce() override { ++yields_; }

private:
    std::deque<int> answers_;
    std::vector<RecordedMessage> shown_;
    int beeps_ = 0;
    int yields_ = 0;
    bool beepPending_ = false;
};

}  // namespace rt
