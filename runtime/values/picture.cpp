// Picture parsing, the choice of formatter, and the pattern and string pictures.
#include "runtime/values/picture.h"

#include <algorithm>
#include <cmath>

#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture_parts.h"
#include "runtime/values/time.h"

namespace rt {

using namespace picture_parts;

namespace picture_parts {

std::string blanks(int width) { return std::string(std::max(width, 0), ' '); }
std::string overflow(int width) { return std::string(std::max(width, 0), '#'); }

}  // namespace picture_parts

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// "@p####-########pb": the pattern between the two p's, then an optional b.
bool parsePattern(std::string_view s, Picture& p) {
    p.kind = Picture::Kind::Pattern;
    // The b counts only right after the closing p; it sets blank-when-zero and is dropped before
    // the p check.
    if (!s.empty() && lowerAscii(s.back()) == 'b' && s.size() >= 2 && lowerAscii(s[s.size() - 2]) == 'p') {
        p.blankWhenZero = true;
        s.remove_suffix(1);
    }
    if (s.empty() || lowerAscii(s.back()) != 'p') return false;
    s.remove_suffix(1);
    p.pattern = std::string(s);
    // Width counts characters, so a multi-byte literal in the pattern counts once.
    p.width = int(charCount(s));
    return true;
}

bool parseString(std::string_view s, Picture& p) {
    p.kind = Picture::Kind::String;
    std::size_t i = 0;
    p.width = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        p.width = p.width * 10 + (s[i++] - '0');
        if (p.width > 100000) return false;
    }
    if (i == 0) return false;
    if (i < s.size() && lowerAscii(s[i]) == 'b') {
        p.blankWhenZero = true;  // no meaning for a text
        ++i;
    }
    return i == s.size();
}

std::string formatPattern(const Decimal& value, const Picture& p) {
    // Rounded to a whole number half away from zero and shown without its sign: -1234.5 fills the
    // slots as 1235.
    Decimal whole = value.rescaled(0).abs();
    if (p.blankWhenZero && whole.isZero()) return blanks(p.width);
    std::string digits = whole.toString();
    std::size_t slots = 0;
    for (char c : p.pattern) slots += c == '#';
    // More digits than '#' slots fill the whole width with '#'.
    if (digits.size() > slots) return overflow(p.width);
    // Zero-filled to exactly the slot count, so next never runs past the digits: 1234 in 12 slots
    // becomes 000000001234.
    digits.insert(0, slots - digits.size(), '0');
    std::string out;
    std::size_t next = 0;
    for (char c : p.pattern) out += c == '#' ? digits[next++] : c;
    return out;
}

std::string digitsOf(std::string_view text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Any numeric value in the picture's kind; a date or time takes the whole part.
std::string formatValue(const Decimal& value, const Picture& p) {
    switch (p.kind) {
    case Picture::Kind::Number: return formatNumber(value, p);
    case Picture::Kind::Date: {
        long long day = value.toLong();
        // Negative day numbers and ones beyond kLastDate go in as -1, which formatDate shows
        // blank; the check also keeps the cast to long in range.
        return formatDate(day < 0 || day > kLastDate ? -1 : long(day), p);
    }
    case Picture::Kind::Time: {
        long long time = value.toLong();
        return formatTime(time < 0 || time > kTimeLast ? -1 : long(time), p);
    }
    case Picture::Kind::Pattern: return formatPattern(value, p);
    // A number under a string picture shows its plain text, cut or blank-padded to the width.
    case Picture::Kind::String: return fit(numberText(value), std::size_t(p.width));
    }
    return {};
}

}  // namespace

std::optional<Picture> parsePicture(std::string_view text) {
    // The leading @ is optional; the next letter, in either case, picks the kind and the rest goes
    // to that kind's parser.
    if (!text.empty() && text.front() == '@') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Picture p;
    std::string_view rest = text.substr(1);
    bool ok = false;
    switch (lowerAscii(text.front())) {
    case 'n': ok = parseNumber(rest, p); break;
    case 'd': ok = parseDate(rest, p); break;
    case 't': ok = parseTime(rest, p); break;
    case 'p': ok = parsePattern(rest, p); break;
    case 's': ok = parseString(rest, p); break;
    default: break;
    }
    if (!ok) return std::nullopt;
    return p;
}

std::string format(const Decimal& value, std::string_view picture) {
    auto p = parsePicture(picture);
    // An unknown picture falls back to the value's plain text.
    if (!p) return numberText(value);
    return formatValue(value, *p);
}

std::string format(double value, std::string_view picture) {
    auto p = parsePicture(picture);
    if (!p) return numberText(value);
    switch (p->kind) {
    case Picture::Kind::String: return fit(numberText(value), std::size_t(p->width));
    case Picture::Kind::Date:
    case Picture::Kind::Time: {
        // The whole part, never a rounded-up one; far out of range shows blank anyway.
        double whole = std::isfinite(value) ? std::trunc(value) : -1;
        return formatValue(Decimal(static_cast<long long>(std::fabs(whole) < 1e15 ? whole : -1)), *p);
    }
    case Picture::Kind::Number:
    case Picture::Kind::Pattern: {
        // Beyond what a Decimal holds no field of the system has room for it.
        int places = p->kind == Picture::Kind::Number ? p->places : 0;
        // A value of 10^(36 - places) or more would need more than 36 digits at its places, so it
        // overflows before fromDouble: under @n20.2, 1e34 fills the field with '#'.
        if (!std::isfinite(value) || std::fabs(value) >= std::pow(10.0, 36 - places)) return overflow(p->width);
        return formatValue(Decimal::fromDouble(value, places), *p);
    }
    }
    return {};
}

std::string format(long long value, std::string_view picture) { return format(Decimal(value), picture); }

std::string format(std::string_view text, std::string_view picture) {
    auto p = parsePicture(picture);
    if (!p) return std::string(text);
    // A text under a string picture is fitted as is; any other kind reads it by the text-to-number
    // rule first.
    if (p->kind == Picture::Kind::String) return fit(text, std::size_t(p->width));
    return formatValue(textToDecimal(text), *p);
}

Decimal deformatNumber(std::string_view text, std::string_view picture) {
    auto p = parsePicture(picture);
    if (!p) return textToDecimal(text);
    switch (p->kind) {
    case Picture::Kind::Number: return readNumber(text, *p);
    case Picture::Kind::Date: return Decimal(readDate(text, *p));
    case Picture::Kind::Time: return Decimal(readTime(text, *p));
    // Only the digits are read, so "0000-00001234" gives 1234.
    case Picture::Kind::Pattern: return textToDecimal(digitsOf(text));
    case Picture::Kind::String: return textToDecimal(text);
    }
    return Decimal{};
}

long deformatDate(std::string_view text, std::string_view picture) {
    // The whole part toward zero of the read value; a text that is no date reads as 0.
    return long(deformatNumber(text, picture).toLong());
}

long deformatTime(std::string_view text, std::string_view picture) {
    return long(deformatNumber(text, picture).toLong());
}

std::optional<std::string> readPattern(std::string_view text, const Picture& p) {
    const auto first = text.find_first_not_of(' ');
    // A blank or empty text gives an empty digit string, not nullopt.
    if (first == std::string_view::npos) return std::string();
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t slots = 0;
    for (char c : p.pattern) slots += c == '#';
    const std::string digits = digitsOf(text);
    // Digits alone are a number of up to the slot count: "1234" against "####-########" gives
    // "1234".
    if (digits.size() == text.size()) {
        if (digits.size() > slots) return std::nullopt;
        return digits;
    }
    // Otherwise the text must have the pattern's length in bytes, so "001-00001234" against
    // "####-########" fails.
    if (text.size() != p.pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Each '#' needs a digit and every other character must equal the pattern's, so no digit
        // moves across a literal.
        if (p.pattern[i] == '#' ? !digit : text[i] != p.pattern[i]) return std::nullopt;
    }
    return digits;
}

std::string deformat(std::string_view text, std::string_view picture) {
    auto p = parsePicture(picture);
    // String and unknown pictures return the text unchanged; a pattern returns its digits alone.
    if (!p || p->kind == Picture::Kind::String) return std::string(text);
    if (p->kind == Picture::Kind::Pattern) return digitsOf(text);
    return numberText(deformatNumber(text, picture));
}

}  // namespace rt
