#pragma once
// The one service through which the system shows its messages. The programs install the
// Qt service; tests install a scripted answerer.
#include <string>
#include <string_view>

#include "runtime/messages/buttons.h"

namespace rt {

enum class Icon { None, Exclamation, Question, Information };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows `text` ("|" starts a new line) with the captions in force and returns the
    // value of the button pressed (0 when the box was closed without one).
    virtual int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton) = 0;
    // The system's exclamation beep, sounded before a question or warning.
    virtual void beep() = 0;
    // Lets pending work (painting, queued events) run once.
    virtual void yieldOnce() = 0;
};

// The current service, process-wide. Throws std::logic_error when none is installed.
MessageService& messageService();
// Installs `service` (not owned; may be null) and returns the one it replaces.
MessageService* setMessageService(MessageService* service);

// Installs a service for the lifetime of this object and puts the previous one back.
class ScopedMessageService {
public:
    explicit ScopedMessageService(MessageService& service) : previous_(setMessageService(&service)) {}
    ~ScopedMessageService() { setMessageService(previous_); }
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageService* previous_;
};

// Shorthands through the current service.
int message(std::string_view text, std::string_view title = {}, Icon icon = Icon::None, int buttons = ButtonOk,
            int defaultButton = 0);
void beep();
void yieldOnce();
// A message whose buttons are relabelled for it alone (",,,ANULAR,BORRAR,CANCELAR,,"); the
// default captions are in force again after it.
int relabelledMessage(std::string_view captions, std::string_view text, std::string_view title, Icon icon, int buttons,
                      int defaultButton);

// The text as displayed: every "|" becomes a line break.
std::string displayText(std::string_view text);

}  // namespace rt
