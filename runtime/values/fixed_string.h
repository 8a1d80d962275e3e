#pragma once
// STRING(n) rules on UTF-8 text. A STRING(n) holds n characters (one byte each in the
// original files), so widths here count characters, never bytes; texts compare as if
// padded with blanks to the same width.
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view text);
// The first n characters.
std::string_view cut(std::string_view text, std::size_t n);
// Assignment to a STRING(n): cut to n characters, padded with blanks to n.
std::string fit(std::string_view text, std::size_t n);
// Without trailing blanks (the runtime's CLIP).
std::string_view clip(std::string_view text);

// Comparison as the runtime does it: the shorter text counts as padded with blanks, so
// trailing blanks never matter ("AB" equals "AB  "). Letters compare by code point.
std::strong_ordering comparePadded(std::string_view a, std::string_view b);
bool equalPadded(std::string_view a, std::string_view b);

// Upper and lower case of ASCII and of the accented Latin letters (á é í ó ú ñ ü and the
// rest of Latin-1); other characters stay as they are.
std::string upper(std::string_view text);
std::string lower(std::string_view text);

}  // namespace rt
