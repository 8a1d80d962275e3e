/*
 * Converts text to numbers and back without a picture: leadingNumber cuts the sign, digits and one
 * point off the start of a text, which textToDecimal parses exactly and textToReal through strtod;
 * numberText writes a REAL or a Decimal with no trailing zeros.
 */
#include "runtime/values/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {

// The leading number of a text: sign, digits and one point, as far as they go.
std::string_view leadingNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool dot = false, digit = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    // A sign or point without any digit is no number: "-." gives an empty view, which both readers
    // turn into 0.
    return digit ? t.substr(start, i - start) : std::string_view{};
}

}  // namespace

Decimal textToDecimal(std::string_view text) {
    std::string_view n = leadingNumber(text);
    if (n.empty()) return Decimal{};
    return Decimal::parse(n).value_or(Decimal{});
}

double textToReal(std::string_view text) {
    std::string n(leadingNumber(text));
    return n.empty() ? 0.0 : std::strtod(n.c_str(), nullptr);
}

std::string numberText(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    // The fewest places that read back as the same REAL, so 0.1 stays "0.1".
    char buf[400];
    int places = 0;
    // Tries 0, 1, 2 ... places until the printed text reads back as v: 0.1 stops at one place,
    // 0.125 at three.
    for (; places < 40; ++places) {
        std::snprintf(buf, sizeof buf, "%.*f", places, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string numberText(const Decimal& value) { return value.normalized().toString(); }

}  // namespace rt
