// Number pictures (@n).
#include <optional>

#include "runtime/values/picture_parts.h"

namespace rt::picture_parts {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Marks that start the places: "." a point, "`" a comma, "v" or "V" no separator.
bool isPlacesMark(char c) { return c == '.' || c == '`' || c == 'v' || c == 'V'; }

std::string groupDigits(const std::string& digits, char sep) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // "1234567" becomes 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

}  // namespace

bool parseNumber(std::string_view s, Picture& p) {
    p.kind = Picture::Kind::Number;
    std::size_t i = 0, n = s.size();
    if (i < n && s[i] == '-') {
        p.sign = Picture::Sign::LeadingMinus;
        ++i;
    } else if (i < n && s[i] == '(') {
        p.sign = Picture::Sign::Parentheses;
        ++i;
    }
    bool filled = false;
    // A '0' is a fill only when a digit follows, so "05" is zero fill with width 5 while "0" alone
    // is read as the width.
    if (i < n && (s[i] == '_' || s[i] == '*' || (s[i] == '0' && i + 1 < n && isDigit(s[i + 1])))) {
        p.fill = s[i] == '_' ? ' ' : s[i];
        filled = true;
        ++i;
    }
    if (i >= n || !isDigit(s[i])) return false;
    p.width = 0;
    while (i < n && isDigit(s[i])) {
        p.width = p.width * 10 + (s[i] - '0');
        if (p.width > 255) return false;
        ++i;
    }
    bool grouped = false;
    // A grouping mark is taken only when a places mark follows it, so in "15.2" the "." is the
    // point, while "15..2" has "." grouping.
    if (i + 1 < n && (s[i] == '.' || s[i] == '-' || s[i] == '_') && isPlacesMark(s[i + 1])) {
        p.grouping = s[i] == '_' ? ' ' : s[i];
        grouped = true;
        ++i;
    }
    if (i + 1 < n && isPlacesMark(s[i]) && isDigit(s[i + 1])) {
        char mark = s[i];
        p.decimalPoint = mark == '`' ? ',' : (mark == '.' ? '.' : 0);
        // Two dots cannot both be the point: with "." grouping the point becomes a comma, so
        // "15..2" shows 1.234,56.
        if (mark == '.' && p.grouping == '.') p.decimalPoint = ',';
        ++i;
        p.places = 0;
        while (i < n && isDigit(s[i])) {
            p.places = p.places * 10 + (s[i] - '0');
            if (p.places > 20) return false;
            ++i;
        }
    } else if (grouped) {
        return false;  // a grouping mark without places
    }
    if (i < n && s[i] == '-') {
        if (p.sign != Picture::Sign::None) return false;
        p.sign = Picture::Sign::TrailingMinus;
        ++i;
    } else if (p.sign == Picture::Sign::Parentheses) {
        if (i >= n || s[i] != ')') return false;
        ++i;
    }
    if (i < n && (s[i] == 'b' || s[i] == 'B')) {
        p.blankWhenZero = true;
        ++i;
    }
    if (i != n) return false;
    // With no grouping mark and no fill the default applies, "," or "." when the point is a comma:
    // "@n12`2" shows 1.234,56.
    if (!grouped && !filled) p.grouping = p.decimalPoint == ',' ? '.' : ',';
    return true;
}

std::string formatNumber(const Decimal& value, const Picture& p) {
    // Rounded half away from zero to exactly the picture's places, so toString gives every place:
    // 2.5 under @n5 shows 3.
    Decimal v = value.rescaled(p.places);
    if (p.blankWhenZero && v.isZero()) return blanks(p.width);
    bool negative = v.isNegative();
    std::string digits = v.abs().toString();
    std::string whole = digits, fraction;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    std::string pre, post;
    switch (p.sign) {
    case Picture::Sign::None: break;
    case Picture::Sign::LeadingMinus: pre = negative ? "-" : ""; break;
    // A positive value gets a blank where the minus or ")" would be, so its digits keep the same
    // column.
    case Picture::Sign::TrailingMinus: post = negative ? "-" : " "; break;
    case Picture::Sign::Parentheses:
        pre = negative ? "(" : "";
        post = negative ? ")" : " ";
        break;
    }
    // The grouped form is tried first, then the ungrouped one, before '#': 1234567 under @n8 has
    // no room for "1,234,567" (9) but fits "1234567" (7) after one blank.
    auto build = [&](bool grouped) -> std::optional<std::string> {
        std::string body = grouped && p.grouping ? groupDigits(whole, p.grouping) : whole;
        if (p.places > 0) {
            if (p.decimalPoint) body += p.decimalPoint;
            body += fraction;
        }
        int used = int(pre.size() + body.size() + post.size());
        if (used > p.width) return std::nullopt;
        std::string pad(p.width - used, p.fill);
        // Zero fill goes between the sign and the digits ("-0001234"); blank and asterisk fill go
        // before the sign.
        if (p.fill == '0') return pre + pad + body + post;
        return pad + pre + body + post;
    };
    if (auto shown = build(true)) return *shown;
    if (auto shown = build(false)) return *shown;
    return overflow(p.width);
}

Decimal readNumber(std::string_view text, const Picture& p) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return Decimal{};
    std::size_t last = text.find_last_not_of(' ');
    char head = text[first], tail = text[last];
    // A minus or a parenthesis at either end of the trimmed text makes it negative, whatever sign
    // form the picture has.
    bool negative = head == '-' || head == '(' || tail == '-' || tail == ')';
    // Digits and the one decimal mark of the picture; grouping and the rest are skipped.
    char mark = p.decimalPoint ? p.decimalPoint : '.';
    std::string plain;
    bool dot = false;
    for (char c : text.substr(first, last - first + 1)) {
        if (isDigit(c)) {
            plain += c;
        } else if (c == mark && !dot && p.decimalPoint) {
            plain += '.';
            dot = true;
        }
    }
    if (plain.empty() || plain == ".") return Decimal{};
    Decimal v = Decimal::parse(plain).value_or(Decimal{});
    // Without a separator the last digits are the places.
    if (!p.decimalPoint && p.places > 0) v = Decimal::fromUnits(v.units(), p.places);
    return negative ? -v : v;
}

}  // namespace rt::picture_parts
