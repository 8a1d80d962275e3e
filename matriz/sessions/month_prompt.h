#pragma once
// The small windows that ask for a month and year ("@d14b"): the service month of the
// peritoneal protocol and the calendar's period. "Continuar" with a blank entry shows the
// window's message and stays; a text that is no month is refused with a beep; closing the
// window (or its "Cancelar") cancels.
#include <optional>
#include <string>
#include <string_view>

namespace matriz::sessions {

struct MonthPromptText {
    std::string caption;
    std::string prompt;
    std::string emptyMessage;
    bool cancelButton = false;
};

// The first day of the month the text stands for; 0 when blank; nullopt when refused.
std::optional<long> typedMonth(std::string_view text);

// Asks; the first day of the chosen month, or 0 when the window was closed or cancelled.
long askMonth(const MonthPromptText& text, long initial);

}  // namespace matriz::sessions
