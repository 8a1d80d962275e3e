#pragma once
// The questions of the sheet windows: the exclamation beep, the information icon and the
// buttons relabelled for that one message.
#include <string>

namespace matriz::sessions {

// Yes/No relabelled by `captions` (",Si,,,,,," or ",SI,NO,,,,,"), Yes the default; true on Yes.
bool askYes(const std::string& text, const std::string& title, const char* captions = ",Si,,,,,,");
// Any buttons relabelled for the message; the value of the one pressed.
int ask(const std::string& text, const std::string& title, const char* captions, int buttons, int defaultButton);
// A plain message: the text alone with OK.
void tell(const std::string& text);

}  // namespace matriz::sessions
