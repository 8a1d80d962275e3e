#pragma once
// The numbered standard warnings (1 to 38): how every deliverable reports a failure of its
// data layer and asks the standard questions of a form.
#include <string_view>

#include "runtime/messages/buttons.h"

namespace sh {

inline constexpr std::string_view kWarningButtonCaptions = rt::kSpanishButtonCaptions;

// Shows warning WARNINGID with the two texts (trailing blanks removed) and the error that
// STOREFILEERROR kept, or else the current error; the kept error is cleared on every call.
// Returns the value of the button pressed. Warnings 1, 3, 4, 5 and 22, and 2 answered No,
// halt the program with exit code 0. Warnings 34 to 36 and an id outside 1 to 38 return 0
// and put the English captions back; the others leave the Spanish captions in force.
long STANDARDWARNING(long WARNINGID, std::string_view WARNINGTEXT1 = {}, std::string_view WARNINGTEXT2 = {});

}  // namespace sh
