/*
 * Shows messages with the beep and relabelled buttons. ask puts the default captions back after
 * every message, so a relabelling lasts for that one message only.
 */
#include "matriz/sessions/sheet_messages.h"

#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"

namespace matriz::sessions {

int ask(const std::string& text, const std::string& title, const char* captions, int buttons, int defaultButton) {
    rt::beep();
    rt::setButtonCaptions(captions);
    const int pressed = rt::message(text, title, rt::Icon::Information, buttons, defaultButton);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    return pressed;
}

bool askYes(const std::string& text, const std::string& title, const char* captions) {
    // The result is true only when Yes is pressed; any other answer gives false.
    return ask(text, title, captions, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
}

void tell(const std::string& text) { rt::message(text); }

}  // namespace matriz::sessions
