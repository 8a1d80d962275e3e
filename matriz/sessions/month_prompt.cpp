/*
 * Reads a typed month and year: an all-blank entry gives 0, a text the "@d14b" picture cannot read
 * gives nullopt, and any other text gives periodOf of its day.
 */
#include "matriz/sessions/month_prompt.h"

#include "matriz/sessions/period.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::sessions {

std::optional<long> typedMonth(std::string_view text) {
    if (rt::clip(text).find_first_not_of(' ') == std::string_view::npos) return 0L;
    const long day = rt::deformatDate(text, "@d14b");
    if (day == 0) return std::nullopt;
    return periodOf(day);
}

}  // namespace matriz::sessions
