#pragma once
// Inside the picture formatting: one formatter and reader per kind of picture.
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"
#include "runtime/values/picture.h"

namespace rt::picture_parts {

std::string blanks(int width);
// The look of a value that does not fit.
std::string overflow(int width);

bool parseNumber(std::string_view spec, Picture& p);
std::string formatNumber(const Decimal& value, const Picture& p);
Decimal readNumber(std::string_view text, const Picture& p);

bool parseDate(std::string_view spec, Picture& p);
std::string formatDate(long day, const Picture& p);
long readDate(std::string_view text, const Picture& p);

bool parseTime(std::string_view spec, Picture& p);
std::string formatTime(long time, const Picture& p);
long readTime(std::string_view text, const Picture& p);

}  // namespace rt::picture_parts
