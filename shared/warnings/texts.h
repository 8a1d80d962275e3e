#pragma once
// Small text helpers of the warnings. Texts are UTF-8; lengths count characters, as the
// fixed-width strings of the data files do.
#include <cstddef>
#include <string>
#include <string_view>

namespace sh {

// Without trailing blanks.
std::string_view clipRight(std::string_view text);
// At most `chars` characters.
std::string cutChars(std::string_view text, std::size_t chars);
// Lower case for ASCII and the Latin-1 letters (Á, É, Ñ ...).
std::string lowerText(std::string_view text);

}  // namespace sh
