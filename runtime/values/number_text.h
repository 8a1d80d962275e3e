#pragma once
// Texts used as numbers, and numbers written as plain text, the way the runtime converts
// them when no picture is involved.
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace rt {

// The runtime's text-to-number rule: leading blanks are skipped, then an optional sign,
// digits and at most one decimal point are taken as far as they go; whatever follows is
// ignored, and a text that does not start with a number reads as 0.
// "12abc" -> 12, "abc" -> 0, " 3.5 " -> 3.5, "" -> 0, "-.5" -> -0.5, "1,5" -> 1.
Decimal textToDecimal(std::string_view text);  // 0 for a whole part beyond kMaxDigits
double textToReal(std::string_view text);

// A number as plain text: a leading minus when negative, no thousands separator, a "."
// before the decimals only when there are any, no trailing zeros (40.00 -> "40",
// 1234.5 -> "1234.5", -0.25 -> "-0.25"). A REAL gets its shortest exact decimal form.
std::string numberText(double value);
std::string numberText(const Decimal& value);

}  // namespace rt
