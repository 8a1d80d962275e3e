#include "runtime/messages/message_service.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "runtime/errors.h"

namespace rt {

namespace {
std::atomic<MessageService*> current{nullptr};
}

MessageService& messageService() {
    MessageService* s = current.load();
    if (!s) throw std::logic_error("no message service installed");
    return *s;
}

MessageService* setMessageService(MessageService* service) { return current.exchange(service); }

int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton) {
    // A failed write's message shows the runtime's number; when the number is all it
    // shows of a full disk, the clerk is told so on the next line.
    if (const std::string reason = untoldReason(text); !reason.empty())
        return messageService().message(std::string(text) + "|" + reason, title, icon, buttons, defaultButton);
    return messageService().message(text, title, icon, buttons, defaultButton);
}

int relabelledMessage(std::string_view captions, std::string_view text, std::string_view title, Icon icon, int buttons,
                      int defaultButton) {
    setButtonCaptions(captions);
    const int answer = message(text, title, icon, buttons, defaultButton);
    setButtonCaptions(kDefaultButtonCaptions);
    return answer;
}

void beep() { messageService().beep(); }

void yieldOnce() { messageService().yieldOnce(); }

std::string displayText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '|') c = '\n';
    return out;
}

}  // namespace rt
